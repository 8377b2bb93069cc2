#!/usr/bin/env python3
"""Writes generated C sources of shapes whose compile once grew faster than
the source: each at a size N and at 2N, for a paired run or an instruction
count of the compilers on both (work that grows with the input about doubles).

Shapes (N is the count named):
  asm_lines        one in-line assembly block of 2N instructions
  asm_labels       one in-line assembly block of N labels, each with a
                   decrement and a branch to another label
  interrupt_saves  an interrupt routine that saves N global ints
  union_members    a union of N long members, each read and written once
  sections         N each of udata, idata, romdata and code sections, every
                   one named and holding one variable or function
  nested_cond      a return of N nested conditional expressions
  nested_blocks    N nested blocks, each declaring a static char and reading
                   it with a local and a parameter of the levels around it
  nested_tags      N nested blocks, each declaring a static struct of a
                   file-scope tag and reading its member
  macro_params     a macro of N parameters, a few of them used, called once

Usage: bench/growth_shapes.py SHAPE N DIR
  writes DIR/SHAPE_N.c and DIR/SHAPE_2N.c
"""
import os
import sys


def asm_lines(n):
    lines = "".join(f"        movlw {i % 256}\n        movwf value, 0\n" for i in range(n))
    return f"unsigned char value;\nvoid run(void)\n{{\n    _asm\n{lines}    _endasm\n}}\n"


def asm_labels(n):
    lines = "".join(f"    l{i}:\n        decfsz value, 1, 0\n        bra l{(i * 7) % n}\n" for i in range(n))
    return f"unsigned char value;\nvoid run(void)\n{{\n    _asm\n{lines}    _endasm\n}}\n"


def interrupt_saves(n):
    saved = "".join(f"int s{i};\n" for i in range(n))
    names = ", ".join(f"s{i}" for i in range(n))
    return saved + f"#pragma interrupt isr save = {names}\nvoid isr(void)\n{{\n    s0++;\n}}\n"


def union_members(n):
    members = "".join(f"    long m{i};\n" for i in range(n))
    body = "".join(f"    u.m{i} = u.m{(i * 3) % n};\n" for i in range(n))
    return f"union U {{\n{members}}} u;\nvoid run(void)\n{{\n{body}}}\n"


def sections(n):
    out = ""
    for i in range(n):
        out += f"#pragma udata u{i}\nchar uv{i};\n#pragma idata i{i}\nchar iv{i} = {i % 200};\n"
        out += f"#pragma romdata r{i}\nrom char rv{i} = {i % 200};\n"
        out += f"#pragma code c{i}\nvoid f{i}(void) {{ uv{i} = iv{i} + rv{i}; }}\n"
    return out + "#pragma code\n#pragma udata\n#pragma idata\n#pragma romdata\n"


def nested_cond(n):
    expr = "0"
    for i in range(n):
        expr = f"(v == {i} ? {i % 13} : {expr})"
    return f"int run(int v)\n{{\n    return {expr};\n}}\n"


def nested_blocks(n):
    opens = "".join(f"{{ static char a{i}; r += a{i} + v;\n" for i in range(n))
    closes = "}\n" * n
    return f"int run(int v)\n{{\n    int r = 0;\n{opens}{closes}    return r;\n}}\n"


def nested_tags(n):
    opens = "".join(f"{{ static struct T s{i}; r += s{i}.c;\n" for i in range(n))
    return f"struct T {{ char c; }};\nint run(int v)\n{{\n    int r = 0;\n{opens}{'}' * n}\n    return r;\n}}\n"


def macro_params(n):
    params = ", ".join(f"p{i}" for i in range(n))
    body = " + ".join(f"p{i}" for i in range(0, n, max(1, n // 8)))
    args = ", ".join(str(i % 100) for i in range(n))
    return f"#define M({params}) ({body})\nint run(void)\n{{\n    return M({args});\n}}\n"


SHAPES = {"asm_lines": asm_lines, "asm_labels": asm_labels, "interrupt_saves": interrupt_saves,
          "union_members": union_members, "sections": sections, "nested_cond": nested_cond,
          "nested_blocks": nested_blocks, "nested_tags": nested_tags, "macro_params": macro_params}


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in SHAPES or not sys.argv[2].isdigit():
        sys.exit("usage: growth_shapes.py {%s} N DIR" % "|".join(SHAPES))
    shape, n, directory = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    for size in (n, 2 * n):
        path = os.path.join(directory, f"{shape}_{size}.c")
        with open(path + ".tmp", "w") as f:
            f.write(SHAPES[shape](size))
        os.replace(path + ".tmp", path)


main()
