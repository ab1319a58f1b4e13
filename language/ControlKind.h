#pragma once

#include <QByteArrayView>
#include <QStringList>
#include <QStringView>

// The control types a language file knows, in one table that Save and Load share.
namespace verbaris::file {

// Where the texts of a control's digit-led records go.
enum class Items
{
    None,       // an indexed record: one number, one text for the member whose Index it is
    OwnText,    // number/text pairs; a pair whose number is the control's Index sets its text
    Collection, // number/text pairs for the Caption of item K of a collection
    TabCaption  // number/text pairs for the control's TabCaption(K)
};

struct ControlKind
{
    const char* type; // upper case, as files carry it
    bool written;     // Save writes a record for it
    const char* text; // the member a plain record sets, and Save reads without items
    Items items;
    const char* collection; // Collection: the member holding the items; TabCaption: the count
    int firstItem;          // where item counting starts
};

// Whether Save writes the control's texts as one item-list record.
inline bool WritesItemList(const ControlKind& kind)
{
    return kind.items == Items::Collection || kind.items == Items::TabCaption;
}

// The kind of an upper-case type name. A type outside the table reads like a label and is
// never written.
const ControlKind& KindOf(QStringView type);
// Whether the kind is one of the table's: an unknown type's is not.
inline bool InTypeTable(const ControlKind& kind)
{
    return kind.type[0] != '\0';
}
// The same on the bytes of a TYPE: every name of the table is ASCII.
const ControlKind& KindOf(QByteArrayView type);
// The names Save writes, in the table's order.
QStringList WrittenTypes();

} // namespace verbaris::file
