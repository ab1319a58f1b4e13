/*
 * Holds the fixed table of control types and looks a type up in it, from UTF-16 text or from raw
 * bytes. Both lookups give a reference into static data, so callers may keep its address.
 */
#include "ControlKind.h"

#include <QString>

#include <array>

namespace verbaris::file {

namespace {

// The last number is where item counting starts: the first tab of a TABSTRIP is 1, that of an
// SSTAB is 0.
constexpr std::array<ControlKind, 12> Kinds{{
    {"FRAME", true, "Caption", Items::None, nullptr, 0},
    {"LABEL", true, "Caption", Items::None, nullptr, 0},
    {"COMMANDBUTTON", true, "Caption", Items::None, nullptr, 0},
    {"MENU", true, "Caption", Items::None, nullptr, 0},
    {"TEXTBOX", true, "Text", Items::OwnText, nullptr, 0},
    {"OPTIONBUTTON", true, "Caption", Items::None, nullptr, 0},
    {"CHECKBOX", true, "Caption", Items::None, nullptr, 0},
    {"DATA", true, "Caption", Items::None, nullptr, 0},
    // Known, so that another language control on the window is passed over.
    {"LANGUAGE", false, "Caption", Items::None, nullptr, 0},
    {"TABSTRIP", true, "Text", Items::Collection, "Tabs", 1},
    {"SSTAB", true, "Text", Items::TabCaption, "Tabs", 0},
    {"TOOLBAR", true, "Text", Items::Collection, "Buttons", 1},
}};

// The empty type name is what InTypeTable tests, so it must stay empty.
constexpr ControlKind Unknown{"", false, "Caption", Items::None, nullptr, 0};

} // namespace

const ControlKind& KindOf(QStringView type)
{
    // The comparison is exact: "LABEL" finds its row, "Label" falls through to Unknown.
    for (const ControlKind& kind : Kinds)
        if (type == QLatin1String(kind.type))
            return kind;
    return Unknown;
}

const ControlKind& KindOf(QByteArrayView type)
{
    for (const ControlKind& kind : Kinds)
        if (type == kind.type)
            return kind;
    return Unknown;
}

QStringList WrittenTypes()
{
    QStringList types;
    // LANGUAGE is the one row left out, which makes eleven names of twelve.
    for (const ControlKind& kind : Kinds)
        if (kind.written)
            types << QLatin1String(kind.type);
    return types;
}

} // namespace verbaris::file
