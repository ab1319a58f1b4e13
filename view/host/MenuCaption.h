#pragma once

#include <QString>

class QAction;
class QFont;

namespace quindro {

// What a caption does to a menu item. "-" makes the item a separator line; the line carries no
// text, since some styles draw a separator's text beside it.
void SetItemCaption(QAction& item, const QString& caption);
// The caption as the window's design and its language files write it: "-" for a separator.
QString ItemCaption(const QAction& item);

// Widest a top-level menu's caption is shown in the bar, in pixels: the three menus fit the
// window's width whatever a language file gives them.
constexpr int MaxMenuBarCaptionWidth = 160;
// The caption as the bar shows it in that font, elided at the right when too wide.
QString FitMenuBarCaption(const QString& caption, const QFont& font);

} // namespace quindro
