/*
 * Draws an input method's candidate list in a frameless tooltip window beside the text cursor, one
 * page of kPageSize rows at a time. showFor stores the composition, rows and highlighted row, and
 * builds a Layout for the page that holds the highlight. It sizes the window from that Layout and
 * places it with placeBeside. paintEvent draws from the same stored Layout, so showFor must run
 * before the popup paints. The popup shows a header with the composition, then one line per row
 * with number, text and code columns, and a page counter when there is more than one page.
 */
#include "platform/ime/candidatepopup.h"

#include "platform/screenfonts.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace platform::ime {
namespace {

constexpr int kMarginX = 6;
constexpr int kMarginY = 4;
constexpr int kCellPadding = 1;
constexpr int kCursorGap = 3; // between the text cursor and the popup

QFont scaled(const QFont& font, qreal factor)
{
    QFont result = font;
    result.setPointSizeF(font.pointSizeF() * factor);
    return result;
}

int lineHeight(const QFont& font)
{
    return QFontMetrics(font).height() + 2 * kCellPadding;
}

} // namespace

// For example, with an area from y 0 to 1000, a cursor at y 900 and 20 high, and a popup 200 high:
// below is 923 and would end at 1123, past 1000. Above is 697, and the room there (897) holds the
// popup, so y becomes 697. The clamps leave it at 697.
QPoint candidatePopupPosition(const QRect& cursor, const QSize& popup, const QRect& available)
{
    const int areaBottom = available.y() + available.height();
    const int below = cursor.y() + cursor.height() + kCursorGap;
    const int above = cursor.y() - kCursorGap - popup.height();
    int y = below;
    if (below + popup.height() > areaBottom) {
        const int roomBelow = areaBottom - below;
        const int roomAbove = above + popup.height() - available.y();
        // Goes above when the popup fits there whole, or when there is more room above than below
        // even though neither side fits.
        if (roomAbove >= popup.height() || roomAbove > roomBelow)
            y = above;
    }
    // Where it fits on neither side it is kept inside the area, its top edge first.
    y = std::max(std::min(y, areaBottom - popup.height()), available.y());
    const int areaRight = available.x() + available.width();
    // Follows the cursor's left edge, shifted left where it would pass the right edge.
    const int x = std::max(std::min(cursor.x(), areaRight - popup.width()), available.x());
    return QPoint(x, y);
}

CandidatePopup::CandidatePopup()
    : QFrame(nullptr,
             Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ImeCandidatePopup"));
    // Shown without activation, so keyboard focus stays with the widget being typed into.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    // The input method draws in its own screen face, whatever font the program in front of it set.
    setFont(fonts::generalFont(font()));
    // Sizes relative to the screen face: base 1.25 times, text 1.5 times, code 1.25/1.2 (about
    // 1.04) times.
    m_baseFont = scaled(font(), 1.25);
    m_headerFont = m_baseFont;
    m_headerFont.setBold(true);
    m_textFont = scaled(m_baseFont, 1.2);
    m_codeFont = scaled(m_baseFont, 1 / 1.2);
}

void CandidatePopup::showFor(QWidget* anchor, const QString& composition, const QList<Row>& rows,
                             int highlight)
{
    m_composition = composition;
    m_rows = rows;
    m_highlight = highlight;
    // Polished first because the style can change the frame width used below.
    ensurePolished(); // the frame's width is the polished one
    m_layout = layOut();
    const int columns = m_layout.numberWidth + m_layout.textWidth + m_layout.codeWidth;
    const int header = QFontMetrics(m_headerFont).horizontalAdvance(m_composition) + 2 * kCellPadding;
    const int frame = frameWidth();
    // Only the rows of the current page count toward the height.
    const int rowsHeight = (m_layout.lastRow - m_layout.firstRow) * m_layout.rowHeight;
    // The width is the wider of the columns and the header, plus margin and frame on both sides.
    resize(std::max(columns, header) + 2 * (kMarginX + frame),
           m_layout.headerHeight + rowsHeight + m_layout.footerHeight + 2 * (kMarginY + frame));
    placeBeside(anchor);
    update();
    show();
}

CandidatePopup::Layout CandidatePopup::layOut() const
{
    Layout layout;
    // Rounds the highlight down to a multiple of kPageSize, so the page that holds it is shown.
    layout.firstRow = (m_highlight / kPageSize) * kPageSize;
    layout.lastRow = std::min<int>(layout.firstRow + kPageSize, int(m_rows.size()));
    const QFontMetrics base(m_baseFont);
    const QFontMetrics text(m_textFont);
    const QFontMetrics code(m_codeFont);
    // The text column keeps a space on either side, the gap that sets it off from number and code.
    const int space = base.horizontalAdvance(u' ');
    for (int i = layout.firstRow; i < layout.lastRow; ++i) {
        // Numbers restart at 1 on each page, matching what paintEvent draws.
        layout.numberWidth = std::max(
            layout.numberWidth, base.horizontalAdvance(QString::number(i - layout.firstRow + 1) + u'.'));
        layout.textWidth = std::max(layout.textWidth, text.horizontalAdvance(m_rows[i].text) + 2 * space);
        layout.codeWidth = std::max(layout.codeWidth, code.horizontalAdvance(m_rows[i].code));
    }
    layout.numberWidth += 2 * kCellPadding;
    layout.textWidth += 2 * kCellPadding;
    layout.codeWidth += 2 * kCellPadding;
    layout.headerHeight = lineHeight(m_headerFont);
    layout.rowHeight = std::max({lineHeight(m_baseFont), lineHeight(m_textFont), lineHeight(m_codeFont)});
    // A footer appears only when the rows fill more than one page.
    layout.footerHeight = m_rows.size() > kPageSize ? lineHeight(m_codeFont) : 0;
    return layout;
}

QString CandidatePopup::pageText() const
{
    // Rounds the division up: 11 rows in pages of 5 make (11+4)/5 = 3 pages.
    const int pages = int((m_rows.size() + kPageSize - 1) / kPageSize);
    return QStringLiteral("%1/%2").arg(m_layout.firstRow / kPageSize + 1).arg(pages);
}

void CandidatePopup::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY);
    const int x = area.left() + kCellPadding;
    const int width = area.width() - 2 * kCellPadding;
    const QColor textColor = palette().color(foregroundRole());

    painter.setPen(textColor);
    painter.setFont(m_headerFont);
    painter.drawText(QRect(x, area.top(), width, m_layout.headerHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     m_composition);

    int y = area.top() + m_layout.headerHeight;
    const int space = QFontMetrics(m_baseFont).horizontalAdvance(u' ');
    for (int i = m_layout.firstRow; i < m_layout.lastRow; ++i, y += m_layout.rowHeight) {
        const QRect line(area.left(), y, area.width(), m_layout.rowHeight);
        // The pen is set on every row, because a highlighted row changes it and the painter keeps
        // it for the rows that follow.
        if (i == m_highlight) {
            painter.fillRect(line, palette().color(QPalette::Highlight));
            painter.setPen(palette().color(QPalette::HighlightedText));
        } else {
            painter.setPen(textColor);
        }
        // The cell moves one full column width at a time; the padding is taken off inside each
        // column.
        QRect cell = line.adjusted(kCellPadding, kCellPadding, 0, -kCellPadding);
        cell.setWidth(m_layout.numberWidth - 2 * kCellPadding);
        painter.setFont(m_baseFont);
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                         QString::number(i - m_layout.firstRow + 1) + u'.');
        cell.translate(m_layout.numberWidth, 0);
        cell.setWidth(m_layout.textWidth - 2 * kCellPadding);
        painter.setFont(m_textFont);
        // Shifted by one space, to match the two spaces layOut reserved around the text.
        painter.drawText(cell.adjusted(space, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_rows[i].text);
        cell.translate(m_layout.textWidth, 0);
        cell.setWidth(m_layout.codeWidth - 2 * kCellPadding);
        painter.setFont(m_codeFont);
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, m_rows[i].code);
    }
    if (m_layout.footerHeight > 0) {
        painter.setPen(textColor);
        painter.setFont(m_codeFont);
        painter.drawText(QRect(x, y, width, m_layout.footerHeight), Qt::AlignRight | Qt::AlignVCenter,
                         pageText());
    }
}

void CandidatePopup::placeBeside(QWidget* anchor)
{
    const QVariant reported = anchor->inputMethodQuery(Qt::ImCursorRectangle);
    // Without a reported cursor rectangle, the whole anchor widget stands in for the cursor.
    QRect cursor = reported.isValid() ? reported.toRect() : anchor->rect();
    cursor.setWidth(std::max(cursor.width(), 1)); // a cursor line of no width still has a place
    cursor.moveTopLeft(anchor->mapToGlobal(cursor.topLeft()));
    const QScreen* screen = QGuiApplication::screenAt(cursor.center());
    // screenAt gives null when the point lies on no screen.
    if (!screen)
        screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, the popup is simply put just below the cursor.
    move(screen ? candidatePopupPosition(cursor, size(), screen->availableGeometry())
                : cursor.bottomLeft() + QPoint(0, kCursorGap + 1));
}

} // namespace platform::ime
