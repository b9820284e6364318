/*
 * Turns the client width, the font's character height and a cursor index into pixel positions for
 * the article's cells and the cursor icon, and decides cursor moves, scrolling and repaint bands.
 * Character cells scale with the cell height. stepCursor and partialRedrawBands both take a
 * CursorGrid, which sets the cursor's fixed 40-pixel columns and 80-pixel lines.
 */
#include "segmentation/core/articlegeometry.h"

#include <algorithm>

namespace segmentation {

int charactersPerLine(int clientWidth, int characterHeight)
{
    if (characterHeight <= 0 || clientWidth <= kLeftMargin)
        return 0;
    // Example: width 415 and character height 20 give (415 − 15) / 20 = 20 characters a line.
    return (clientWidth - kLeftMargin) / characterHeight;
}

int articleLines(int characters, int perLine)
{
    if (perLine <= 0 || characters <= 0)
        return 0;
    // Rounds up: 41 characters at 20 a line take 3 lines.
    return (characters + perLine - 1) / perLine;
}

int articleScrollHeight(int lines)
{
    return lines * kCursorRowHeight;
}

QPoint characterCellPosition(int index, int perLine, int cellHeight)
{
    // perLine must be above zero here, which characterCell ensures. Index 23 at 20 a line with
    // cell 20 lands at (3 × 20 + 15, 1 × 20 × 2) = (75, 40).
    return QPoint(index % perLine * cellHeight + kLeftMargin, index / perLine * cellHeight * 2);
}

QRect characterCell(int index, int perLine, int cellHeight)
{
    return QRect(characterCellPosition(index, std::max(perLine, 1), cellHeight),
                 QSize(cellHeight, cellHeight));
}

QPoint CursorGrid::iconPosition(int cursor, int scrollY) const
{
    return QPoint(column(cursor) * kCursorCellWidth + kLeftMargin,
                  row(cursor) * kCursorRowHeight - scrollY + kCursorIconTop);
}

CursorStep stepCursor(CursorMove move, int cursor, const CursorGrid& grid, int length, int scrollY,
                      int clientHeight)
{
    const int last = std::max(0, length - 1);
    const int perLine = grid.perLine();
    CursorStep step{cursor, 0};
    int down = 0; // lines to scroll when the icon ends near the bottom
    int up = 0;   // and near the top
    switch (move) {
    case CursorMove::Typed:
    case CursorMove::Right:
        step.cursor = std::min(cursor + 1, last);
        down = 1;
        break;
    case CursorMove::Backspace:
    case CursorMove::Left:
        step.cursor = std::max(cursor - 1, 0);
        up = 1;
        break;
    case CursorMove::Up:
        // From the first line, Up goes to the article's start rather than to the same column.
        step.cursor = cursor < perLine ? 0 : cursor - perLine;
        up = 2;
        break;
    case CursorMove::Down:
        step.cursor = cursor + perLine <= last ? cursor + perLine : last;
        down = 2;
        break;
    }
    const int iconY = grid.iconPosition(step.cursor, scrollY).y();
    if (down > 0 && iconY >= clientHeight - kScrollMargin)
        step.scrollLines = down;
    else if (up > 0 && iconY <= kScrollMargin)
        step.scrollLines = -up;
    return step;
}

std::optional<std::array<QRect, 2>> partialRedrawBands(int cursor, const CursorGrid& grid, int scrollY,
                                                       QSize client)
{
    const int perLine = grid.perLine();
    const int column = grid.column(cursor);
    // With 10 a line, column 6 gets bands (4 < 5) but column 5 does not. A line of one never gets
    // them.
    if (perLine - column >= perLine / 2)
        return std::nullopt;
    const int lineTop = grid.row(cursor) * kCursorRowHeight - scrollY;
    const int columnLeft = column * kCursorCellWidth;
    // From lineTop − 45 to lineTop + 180, and from columnLeft − 15 to columnLeft + 60, ends excluded.
    return std::array<QRect, 2>{QRect(0, lineTop - 45, client.width(), 225),
                                QRect(columnLeft - 15, 0, 75, client.height())};
}

} // namespace segmentation
