#!/usr/bin/python3
"""Makes a face that holds only the Chinese punctuation marks which Latin faces also carry, cut from
an installed Chinese face, each mark at the full width that Chinese text sets it in.

    makechinesemarks.py SOURCE_FAMILY STYLE FAMILY OUTPUT [METRICS_FAMILY]

SOURCE_FAMILY and STYLE name the installed face (found through fontconfig); FAMILY is the new
face's family name; OUTPUT the OpenType file written. The face has the ascent, descent and line gap
of the source, or of the installed METRICS_FAMILY when given. Needs fontconfig's fc-match and
fontTools (Debian: python3-fonttools).
"""
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.scaleUpem import scale_upem

# “ ” ‘ ’ … — · : in front of a Latin face, these would take its narrow Latin forms.
MARKS = [0x201C, 0x201D, 0x2018, 0x2019, 0x2026, 0x2014, 0x00B7]


def locate(family, style=None):
    """The file and the index in it of the installed face (its first style when none is named)."""
    pattern = f'{family}:style={style}' if style else family
    query = ['fc-match', '--format=%{file}\n%{index}\n%{family[0]}\n%{style[0]}', pattern]
    found = subprocess.run(query, check=True, capture_output=True, text=True).stdout.split('\n')
    if found[2] != family or (style and found[3] != style):
        sys.exit(f'{pattern} is not installed (scripts/setup installs it); '
                 f'fontconfig offers {found[2]} {found[3]}')
    return found[0], int(found[1])


def take_vertical_metrics(font, path, index):
    """Gives the font the ascent, descent and line gap of another, in that one's units per em."""
    other = TTFont(path, fontNumber=index)
    scale_upem(font, other['head'].unitsPerEm)
    for name in ('ascent', 'descent', 'lineGap'):
        setattr(font['hhea'], name, getattr(other['hhea'], name))
    for name in ('sTypoAscender', 'sTypoDescender', 'sTypoLineGap', 'usWinAscent', 'usWinDescent'):
        setattr(font['OS/2'], name, getattr(other['OS/2'], name))
    use_typo_metrics = 1 << 7
    font['OS/2'].fsSelection &= ~use_typo_metrics
    font['OS/2'].fsSelection |= other['OS/2'].fsSelection & use_typo_metrics


def full_width_forms(font):
    """Glyph → its full-width form, from the face's own 'fwid' feature."""
    forms = {}
    gsub = font['GSUB'].table
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag != 'fwid':
            continue
        for index in record.Feature.LookupListIndex:
            lookup = gsub.LookupList.Lookup[index]
            for table in lookup.SubTable:
                if lookup.LookupType == 7:
                    table = table.ExtSubTable
                forms.update(getattr(table, 'mapping', {}) or {})
    return forms


def rename(font, family, style):
    """Names the face apart from its source, so that the two never stand for each other."""
    full = family if style == 'Regular' else f'{family} {style}'
    postscript = family.replace(' ', '') + '-' + style
    names = font['name']
    names.names = [n for n in names.names if n.nameID not in (1, 2, 3, 4, 6, 16, 17, 18, 21, 22)]
    for name_id, text in ((1, family), (2, style), (3, full), (4, full), (6, postscript)):
        names.setName(text, name_id, 3, 1, 0x409)
    if 'CFF ' in font:
        cff = font['CFF '].cff
        cff.fontNames = [postscript]
        top = cff.topDictIndex[0]
        top.FullName = full
        top.FamilyName = family


def main():
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    source_family, style, family, output = sys.argv[1:5]
    path, index = locate(source_family, style)
    font = TTFont(path, fontNumber=index)
    cmap = font.getBestCmap()
    missing = [f'U+{mark:04X}' for mark in MARKS if mark not in cmap]
    if missing:
        sys.exit(f'{source_family} lacks {", ".join(missing)}')
    forms = full_width_forms(font)
    chosen = {mark: forms.get(cmap[mark], cmap[mark]) for mark in MARKS}
    for table in font['cmap'].tables:
        if table.isUnicode():
            for mark, glyph in chosen.items():
                if mark in table.cmap:
                    table.cmap[mark] = glyph

    options = subset.Options()
    options.layout_features = []
    options.name_IDs = ['*']
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=MARKS)
    subsetter.subset(font)
    if len(sys.argv) == 6:
        take_vertical_metrics(font, *locate(sys.argv[5]))
    rename(font, family, style)
    font.save(output)


if __name__ == '__main__':
    main()
