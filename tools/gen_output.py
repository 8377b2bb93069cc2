"""Writing a generator's output: whole or not at all, and only when its text
changes, so that nothing that includes it rebuilds for nothing."""

import os


def write_if_changed(path, text):
    """Writes `text` to `path` through a temporary file beside it, renamed
    into place, unless the file already holds exactly that text."""
    try:
        with open(path) as old:
            if old.read() == text:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w") as out:
        out.write(text)
    os.replace(tmp, path)
