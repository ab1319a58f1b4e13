#pragma once

#include <QAccessibleInterface>

namespace quindro {

class AccessibleTable;
class TableAccess;

// A child of the table's accessible interface that no widget stands for: a leaf, in the table's
// window, valid as long as the table is.
class TableChild : public QAccessibleInterface
{
public:
    explicit TableChild(AccessibleTable& table) : m_table(table) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    AccessibleTable& table() const { return m_table; }
    // None once the view's model has gone.
    const TableAccess* access() const;

private:
    AccessibleTable& m_table;
};

} // namespace quindro
