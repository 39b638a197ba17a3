#!/usr/bin/env python3
"""Sums what each library and object file puts into an executable, from a GNU ld map file
(-Wl,-Map,FILE): the input sections the linker kept, by archive and by member.

usage: tools/size-map.py FILE.map [--top N]
"""
import collections
import re
import sys

# An input section line: " .text   0x00401000   0x1a4 /path/libx.a(member.o)"; the name may
# stand alone on the line before when it is long.
ENTRY = re.compile(r'^ (\.[\w.$~@-]+)?\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$')
NAME_ONLY = re.compile(r'^ (\.[\w.$~@-]+)\s*$')


def origin(path):
    """(library, object) of an input file: 'libstdc++.a', 'cow-string-inst.o'."""
    m = re.match(r'^(.*?)\(([^)]*)\)$', path)
    if m:
        return m.group(1).rsplit('/', 1)[-1], m.group(2)
    name = path.rsplit('/', 1)[-1]
    return '(objects)', name


def main():
    args = sys.argv[1:]
    top = 15
    if '--top' in args:
        i = args.index('--top')
        top = int(args[i + 1])
        del args[i:i + 2]
    lines = open(args[0], encoding='utf-8', errors='replace').read().splitlines()
    try:
        start = next(i for i, l in enumerate(lines) if l.startswith('Linker script and memory map'))
    except StopIteration:
        sys.exit('not a GNU ld map file')
    by_lib = collections.Counter()
    by_obj = collections.Counter()
    by_kind = collections.Counter()
    pending = None
    for line in lines[start:]:
        m = NAME_ONLY.match(line)
        if m:
            pending = m.group(1)
            continue
        m = ENTRY.match(line)
        if not m:
            pending = None
            continue
        section = m.group(1) or pending
        pending = None
        size = int(m.group(3), 16)
        where = m.group(4).strip()
        if not section or size == 0 or where.startswith('*') or section.startswith('.debug'):
            continue
        if section.startswith(('.stab', '.comment', '.note')):
            continue
        kind = next((k for k in ('.text', '.rdata', '.data', '.eh_frame', '.bss', '.idata', '.rsrc',
                                  '.tls', '.CRT', '.ctors', '.dtors', '.gcc_except_table')
                     if section.startswith(k)), section)
        lib, obj = origin(where)
        by_lib[lib] += size
        by_obj[f'{lib}: {obj}'] += size
        by_kind[kind] += size
    total = sum(by_lib.values())
    print(f'kept input sections: {total:,} bytes (before alignment, headers and relocations)')
    for title, table in (('by section', by_kind), ('by library', by_lib), ('by object', by_obj)):
        print(f'\n{title}:')
        for name, size in table.most_common(top):
            print(f'  {size:>9,}  {name}')


if __name__ == '__main__':
    main()
