// The small window beside the focused widget that shows the composition and its candidates.
#pragma once

#include <QFont>
#include <QFrame>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace platform::ime {

// Where the popup stands for a text cursor, both in global coordinates: under the cursor, or above it
// where the screen's available area has no room below; moved back inside the area at either side.
QPoint candidatePopupPosition(const QRect& cursor, const QSize& popup, const QRect& available);

// Painted line by line rather than laid out as rich text: it is redrawn on every keystroke.
class CandidatePopup : public QFrame
{
    Q_OBJECT
public:
    struct Row
    {
        QString text;
        QString code;
    };
    static constexpr int kPageSize = 9;

    CandidatePopup();

    // Shows the page that holds the highlighted row beside the anchor's text cursor.
    void showFor(QWidget* anchor, const QString& composition, const QList<Row>& rows, int highlight);
    // Moves beside the anchor's text cursor, on the screen that cursor is on.
    void placeBeside(QWidget* anchor);

    const QString& composition() const { return m_composition; }
    const QList<Row>& rows() const { return m_rows; }
    int highlight() const { return m_highlight; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the page's pieces go: the columns of number, text and code, and the line heights.
    struct Layout
    {
        int firstRow = 0;
        int lastRow = 0; // one past the page's last row
        int numberWidth = 0;
        int textWidth = 0;
        int codeWidth = 0;
        int headerHeight = 0;
        int rowHeight = 0;
        int footerHeight = 0;
    };
    Layout layOut() const;
    QString pageText() const;

    QFont m_baseFont;
    QFont m_headerFont;
    QFont m_textFont;
    QFont m_codeFont;
    QString m_composition;
    QList<Row> m_rows;
    int m_highlight = 0;
    Layout m_layout;
};

} // namespace platform::ime
