#pragma once

// How a Qt window shows its controls to Verbaris: small objects whose properties and invokable
// methods carry the names the component looks up (TypeName, Name, Index, Caption, Text, Tabs,
// Buttons, TabCaption, Count, Item). Each one stands for a widget or action of the window and
// reads and writes that widget's own text, so a Load changes what is shown.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

class QAction;
class QTabBar;
class QTabWidget;
class QToolBar;

// What every control offers: its type name, its name and its place in a control array.
class Control : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString TypeName MEMBER m_typeName CONSTANT)
    Q_PROPERTY(QString Name MEMBER m_name CONSTANT)
    Q_PROPERTY(int Index MEMBER m_index CONSTANT)

public:
    static constexpr int NotInAnArray = -1;
    Control(QString typeName, QString name, int index, QObject* parent);

private:
    QString m_typeName;
    QString m_name;
    int m_index;
};

// A control whose Caption (labels, frames, buttons, option buttons, check boxes, menus) or Text
// (text boxes) is a text property of a widget or action: "text", or a frame's "title".
class TextControl : public Control
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(QString Text READ text WRITE setText)

public:
    TextControl(QString typeName, QString name, int index, QObject* target, const char* property,
                QObject* parent);
    virtual QString text() const;
    virtual void setText(const QString& text);

protected:
    QObject* target() const { return m_target; }

private:
    QPointer<QObject> m_target;
    const char* m_property;
};

// A menu item: the caption "-" makes it a separator line, and any other caption a command
// again.
class MenuItemControl : public TextControl
{
    Q_OBJECT

public:
    MenuItemControl(QString name, int index, QAction* action, QObject* parent);
    QString text() const override;
    void setText(const QString& text) override;
};

// One button of a toolbar or tab of a tab strip: its Caption.
class ItemCaption : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    using QObject::QObject;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
};

// A collection as the component walks it: Count, and Item(K) for K from first on.
class Collection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)

public:
    Collection(int first, QObject* parent) : QObject(parent), m_first(first) {}
    int Count() const { return int(m_items.size()); }
    Q_INVOKABLE QObject* Item(int K) const { return m_items.value(K - m_first); }
    void append(QObject* item) { m_items.append(item); }

private:
    int m_first;
    QList<QObject*> m_items;
};

// A toolbar: Buttons, counted from 1.
class ToolbarControl : public Control
{
    Q_OBJECT
    Q_PROPERTY(QObject* Buttons READ buttons CONSTANT)

public:
    ToolbarControl(QString name, QToolBar* toolbar, QObject* parent);
    QObject* buttons() { return &m_buttons; }

private:
    Collection m_buttons;
};

// A tab strip: Tabs, a collection counted from 1.
class TabStripControl : public Control
{
    Q_OBJECT
    Q_PROPERTY(QObject* Tabs READ tabs CONSTANT)

public:
    TabStripControl(QString name, QTabBar* tabBar, QObject* parent);
    QObject* tabs() { return &m_tabs; }

private:
    Collection m_tabs;
};

// A tabbed dialog: Tabs is the number of tabs, TabCaption(K) counts from 0.
class TabbedDialogControl : public Control
{
    Q_OBJECT
    Q_PROPERTY(int Tabs READ tabs CONSTANT)

public:
    TabbedDialogControl(QString name, QTabWidget* tabs, QObject* parent);
    int tabs() const;
    Q_INVOKABLE QString TabCaption(int K) const;
    Q_INVOKABLE void setTabCaption(int K, const QString& caption);

private:
    QPointer<QTabWidget> m_tabs;
};
