#!/usr/bin/env python3
"""Writes a CherryTree XML document (.ctd) of N nodes for timing an import.

make_ctd.py NODES OUT.ctd

The tree is 100 top nodes, each holding nodes in three levels; every node has
a few lines of rich text (bold, italic, a coloured run, a heading, a bulleted
list, a web link and a link to another node), every tenth a table and every
twentieth a code box, as a user's notes of some years hold.
"""
import random
import sys
from xml.sax.saxutils import escape, quoteattr

WORDS = ("note garden letter invoice recipe travel meeting budget project idea "
         "reading list shopping answer question draft summary plan later urgent").split()


def words(rng, count):
    return " ".join(rng.choice(WORDS) for _ in range(count))


def node_text(rng, node_id, total):
    out = [f'<rich_text scale="h2">{escape(words(rng, 3))}</rich_text>',
           f'<rich_text>\n{escape(words(rng, 12))} </rich_text>',
           f'<rich_text weight="heavy">{escape(words(rng, 2))}</rich_text>',
           f'<rich_text> {escape(words(rng, 8))} </rich_text>',
           f'<rich_text style="italic" foreground="#aa0000">{escape(words(rng, 3))}</rich_text>',
           '<rich_text>\n• ' + escape(words(rng, 4)) + '\n• ' + escape(words(rng, 5)) + '\n</rich_text>',
           '<rich_text link="webs https://example.org/">a site</rich_text>',
           '<rich_text> and </rich_text>',
           f'<rich_text link="node {rng.randint(1, total)}">another note</rich_text>',
           f'<rich_text>\n{escape(words(rng, 20))}\n</rich_text>']
    length = sum(len(piece) for piece in out)  # offsets need only be in range
    objects = []
    if node_id % 10 == 0:
        rows = "".join("<row>" + "".join(f"<cell>{escape(words(rng, 2))}</cell>" for _ in range(3)) + "</row>"
                       for _ in range(4))
        objects.append(f'<table char_offset="{min(40, length)}" justification="left" col_min="40" '
                       f'col_max="400">{rows}</table>')
    if node_id % 20 == 0:
        objects.append(f'<codebox char_offset="{min(60, length)}" justification="left" frame_width="300" '
                       f'frame_height="100" width_in_pixels="1" syntax_highlighting="python3" '
                       f'highlight_brackets="1" show_line_numbers="0">def f():\n    return {node_id}</codebox>')
    return "".join(out + objects)


def main():
    total = int(sys.argv[1])
    rng = random.Random(7)
    next_id = iter(range(1, total + 1))
    # 100 top nodes, each with nine children of ten nodes each: 100 nodes
    # under each top one, 10,000 in all for NODES 10000.
    shape = [9, 10]
    tops = max(1, total // 100)

    def write_node(out, depth):
        node_id = next(next_id)
        out.write(f'<node name={quoteattr(words(rng, 2) + " " + str(node_id))} unique_id="{node_id}" '
                  'prog_lang="custom-colors" tags="" readonly="0" custom_icon_id="0" is_bold="0" '
                  'foreground="" ts_creation="1700000000" ts_lastsave="1700000000">')
        out.write(node_text(rng, node_id, total))
        if depth < len(shape):
            for _ in range(shape[depth]):
                write_node(out, depth + 1)
        out.write("</node>\n")

    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n<cherrytree>\n<bookmarks list=""/>\n')
        for _ in range(tops):
            write_node(out, 0)
        out.write("</cherrytree>\n")


if __name__ == "__main__":
    main()
