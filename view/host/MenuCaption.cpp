/*
 * Translates between captions and menu actions, with "-" standing for a separator both ways, and
 * shortens titles to the bar's width limit.
 */
#include "MenuCaption.h"

#include <QAction>
#include <QFontMetrics>

namespace quindro {

namespace {
const QLatin1String SeparatorCaption("-");
} // namespace

void SetItemCaption(QAction& item, const QString& caption)
{
    const bool separator = caption == SeparatorCaption;
    // Set both ways, so that a former separator given a real caption becomes an ordinary item
    // again.
    item.setSeparator(separator);
    item.setText(separator ? QString() : caption);
}

QString ItemCaption(const QAction& item)
{
    return item.isSeparator() ? QString(SeparatorCaption) : item.text();
}

QString FitMenuBarCaption(const QString& caption, const QFont& font)
{
    return QFontMetrics(font).elidedText(caption, Qt::ElideRight, MaxMenuBarCaptionWidth);
}

} // namespace quindro
