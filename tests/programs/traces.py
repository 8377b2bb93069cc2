"""What a compiler's -x trace shows: the rules reduced on each source line
and the shapes of the trees it dumps.

A trace holds a line for each node of the trees (the source line, then the
operator indented by 4 for each level) and one for each reduction (the
source line, then the rule's number in "<  N>"). The patterns are searched
in the trace with a newline put in front, so that every match starts a
line, the first one too, and the search goes from newline to newline
instead of trying each character as a line anchor would.
"""

import re

REDUCTION = re.compile(r"\n\s*(\d+): <\s*(\d+)>")
TREE_NODE = re.compile(r"\n\s*\d+: ( *I_\w+)")
# Where the nodes of the trees, one a line, start a tree: a node indented
# less than a kid has no parent.
TREE_START = re.compile(r"\n(?! {4})")

# The shapes of each tree, by its nodes' text. Programs repeat their trees
# and the option sets of a program repeat them all, so the trees of a run
# are few.
s_shapes_of_tree = {}


def rules_by_line(output):
    """{source line: {rule}} of the trace's reductions."""
    found = {}
    for line, rule in REDUCTION.findall("\n" + output):
        found.setdefault(line, []).append(rule)
    by_line = {}
    for line, rules in found.items():
        by_line.setdefault(int(line), set()).update(map(int, rules))
    return by_line


def s_tree_shapes(tree):
    """The shapes of one tree's nodes, a line each (see tree_shapes)."""
    shapes, path = set(), []
    for node in tree.split("\n"):
        op = node.lstrip(" ")
        depth = (len(node) - len(op)) // 4
        del path[depth:]
        if path:
            parent = path[-1]
            shapes.add((parent[0], parent[1], op))
            parent[1] += 1
        path.append([op, 0])
        shapes.add(op)
    return frozenset(shapes)


def tree_shapes(output):
    """The operators of the trees a -x trace shows, and each of their
    edges as (parent, kid number, kid)."""
    nodes = TREE_NODE.findall("\n" + output)
    shapes = set()
    if not nodes:
        return shapes
    for tree in set(TREE_START.split("\n".join(nodes))):
        known = s_shapes_of_tree.get(tree)
        if known is None:
            known = s_shapes_of_tree[tree] = s_tree_shapes(tree)
        shapes |= known
    return shapes
