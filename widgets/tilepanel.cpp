/*
 * Builds a panel of captioned tile groups stacked above a trailing stretch. addGroup opens a group
 * and makes its grid the target of later addTile calls, so it must be called before the first
 * tile. Tiles fill one grid row from left to right, with a large tile spanning two columns. Each
 * tile's caption is wrapped between words by fitCaption, which shrinks the font until the caption
 * fits the button's inner width.
 */
#include "tilepanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace widgets {

namespace {

// Breaks a caption between words so that each line fits the tile ("Recherche" over
// "Contrat"); a word wider than the tile makes the font smaller rather than being clipped.
QString fitCaption(const QString &text, QFont *font, int width)
{
    // Up to six tries, each followed by a 10% cut in font size. If none fits, the text comes back
    // unwrapped with a font smaller than any size tried: a 12 pt font ends at about 6.4 pt.
    for (int step = 0; step < 6; ++step) {
        const QFontMetrics fm(*font);
        QStringList lines;
        bool fits = true;
        for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
            QString line;
            for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
                // The first word of a line always goes in, even when too wide; the fits flag
                // records that case so the font shrinks.
                if (line.isEmpty() || fm.horizontalAdvance(longer) <= width) {
                    line = longer;
                } else {
                    lines << line;
                    line = word;
                }
                fits = fits && fm.horizontalAdvance(word) <= width;
            }
            lines << line;
        }
        // More than four lines also counts as not fitting.
        if (fits && lines.size() <= 4)
            return lines.join(QLatin1Char('\n'));
        font->setPointSizeF(font->pointSizeF() * 0.9);
    }
    return text;
}

} // namespace

TilePanel::TilePanel(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(12, 12, 12, 12);
    m_layout->setSpacing(6);
    m_layout->addStretch(1);
}

QWidget *TilePanel::addGroup(const QString &objectName, const QString &caption)
{
    auto *box = new QWidget(this);
    box->setObjectName(objectName);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(caption, box);
    label->setObjectName(objectName + QStringLiteral("Caption"));
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: white;"));
    v->addWidget(label);
    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    v->addLayout(grid);
    // Inserted before the trailing stretch, so groups stack from the top in call order.
    m_layout->insertWidget(m_layout->count() - 1, box);
    m_group = grid;
    m_column = 0;
    return box;
}

QToolButton *TilePanel::addTile(const QString &objectName, const QString &title,
                                const QString &subtitle, Size size, const QColor &colour)
{
    Q_ASSERT(m_group);
    auto *tile = new QToolButton(this);
    tile->setObjectName(objectName);
    tile->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const bool large = size == Size::Large;
    tile->setFixedSize(large ? 250 : 120, 120);
    QFont f = tile->font();
    f.setPointSizeF(f.pointSizeF() * (large ? 1.5 : 1.1));
    f.setBold(true);
    // Inner width is the style sheet's 8 px padding on each side plus 4: a regular tile wraps at
    // 120 - 20 = 100 px.
    const int padding = 2 * 8 + 4;
    tile->setText(fitCaption(subtitle.isEmpty() ? title : title + QLatin1Char('\n') + subtitle, &f,
                             tile->width() - padding));
    tile->setFont(f);
    // The tooltip keeps the full, unwrapped text.
    tile->setToolTip(subtitle.isEmpty() ? title : title + QLatin1Char('\n') + subtitle);
    tile->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: white; border: none; "
                                       "border-radius: 4px; padding: 8px; }"
                                       "QToolButton:hover { background: %2; }")
                            .arg(colour.name(), colour.lighter(120).name()));
    // Every tile of a group sits on row 0 of its grid; m_column advances by the tile's span.
    m_group->addWidget(tile, 0, m_column, 1, large ? 2 : 1);
    m_column += large ? 2 : 1;
    return tile;
}

} // namespace widgets
