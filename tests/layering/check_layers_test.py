#!/usr/bin/env python3
"""The layering check finds what it must on small trees made for each case:
a later stage's header, the driver, the programs beside the compiler, an
unknown folder, a folder cycle, a stage that writes a record or reads the
driver's, and an allowed exception, used or stale.

Usage: check_layers_test.py WORKDIR
"""

import io
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

WORK = sys.argv[1]
failed = []

# A tree that keeps every rule: each stage includes an earlier one.
CLEAN = {
    "platform/platform.h": "",
    "common/cerror.cpp": '#include "platform/platform.h"\n',
    "coff/coff.h": '#include "device/reloct.h"\n',
    "device/reloct.h": "",
    "compiler/symbols/symtbl.cpp": '#include "common/cerror.h"\n#include "symtbl_internal.h"\n',
    "compiler/codegen/ocode.cpp": '#include "symbols/symtbl.h"\n',
    "compiler/optimize/optkr.cpp": '#include "codegen/ocode.h"\n',
    "compiler/object/emit.cpp": '#include "coff/coff.h"\n#include "optimize/optkr.h"\n',
    "compiler/driver/main.cpp": '#include "object/emitter.h"\n#include "codegen/genlayer.h"\n',
    "converter/main.cpp": '#include "coff/coff.h"\n',
}


def run(name, extra, allowed, expect):
    """Checks CLEAN with `extra` files added; every text of `expect` must be
    in the report, and the check must fail exactly when `expect` is not empty."""
    root = os.path.join(WORK, name)
    shutil.rmtree(root, ignore_errors=True)
    for path, text in {**CLEAN, **extra}.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
    out = io.StringIO()
    failures = check_layers.check(root, allowed, out=out)
    report = out.getvalue()
    if bool(failures) != bool(expect) or any(text not in report for text in expect):
        failed.append(f"{name}: expected {expect}, got:\n{report}")


run("clean", {}, {}, [])
run("later-stage", {"compiler/codegen/genkr.cpp": '#include "optimize/optkr_blocks.h"\n'}, {},
    ["compiler/codegen/genkr.cpp:1: optimize/optkr_blocks.h: an earlier stage includes a later one"])
run("library-up", {"device/mginst.h": '\n#include "coff/coff_format.h"\n'}, {},
    ["device/mginst.h:2: coff/coff_format.h: an earlier stage includes a later one"])
run("driver", {"compiler/symbols/section.cpp": '#include "driver/cmdline.h"\n'}, {},
    ["compiler/symbols/section.cpp:1: driver/cmdline.h: a stage includes the driver"])
run("beside-uses-stage", {"converter/cod.cpp": '#include "codegen/inst.h"\n'}, {},
    ["converter/cod.cpp:1: codegen/inst.h: a program beside the compiler includes a compiler stage"])
run("stage-uses-beside", {"compiler/front/asm.cpp": '#include "preprocessor/cpp.h"\n'}, {},
    ["compiler/front/asm.cpp:1: preprocessor/cpp.h: includes a program beside the compiler"])
run("unknown-folder", {"compiler/front/scan.cpp": '#include "helpers/util.h"\n'}, {},
    ["compiler/front/scan.cpp:1: helpers/util.h: names a folder that is not in the table"])
run("cycle", {"shell/main.cpp": '#include "converter/util.h"\n', "converter/util.cpp": '#include "shell/cmdline.h"\n'}, {},
    ["folder cycle: converter <-> shell"])
run("allowed", {"compiler/codegen/genkr.cpp": '#include "driver/cmdline.h"\n'},
    {("compiler/codegen/genkr.cpp", "driver/cmdline.h"): "reason"}, [])
run("allowed-no-cycle", {"compiler/codegen/genkr.cpp": '#include "object/emitter.h"\n'},
    {("compiler/codegen/genkr.cpp", "object/emitter.h"): "reason"}, [])
run("record-writer", {"compiler/codegen/genkr.cpp": "// cfg_settings() is for the driver\nint x = cfg_settings().verbose;\n",
                      "compiler/driver/cmdline.cpp": "int &v = cfg_record.verbose;\n"}, {},
    ["compiler/codegen/genkr.cpp:2: cfg_settings: a stage writes the options or target record"])
run("record-reader", {"compiler/codegen/genkrtmp.cpp": "// not tgt_current()\nInstSet s = tgt_current().inst_set;\n",
                      "compiler/object/emit.cpp": "int v = cfg_current().verbose;\n"}, {},
    ["compiler/codegen/genkrtmp.cpp:2: tgt_current: a stage reads the driver's record instead of the one it is handed",
     "compiler/object/emit.cpp:1: cfg_current: a stage reads the driver's record"])
run("record-reader-own", {"compiler/driver/main.cpp": "genInit(cfg_current(), tgt_current());\n",
                          "compiler/target/target.cpp": "const tgt_part &tgt_current() { return s_part; }\n",
                          "compiler/options/options.cpp": "const kr_options &cfg_current() { return s; }\n"}, {}, [])
run("stale", {}, {("compiler/codegen/genkr.cpp", "driver/cmdline.h"): "reason"},
    ["compiler/codegen/genkr.cpp -> driver/cmdline.h: allowed exception no longer occurs"])

for message in failed:
    print(message)
sys.exit(1 if failed else 0)
