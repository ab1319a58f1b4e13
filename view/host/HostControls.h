#pragma once

#include <optional>

#include <QObject>
#include <QPointer>
#include <QVariant>

class QAction;

namespace quindro {

// A window's control as a language file sees it: its type name, its name and, for a member of
// a control array, its index. Reached by name through the meta-object system.
class HostControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString TypeName READ TypeName CONSTANT)
    Q_PROPERTY(QString Name READ Name CONSTANT)
    Q_PROPERTY(QVariant Index READ Index CONSTANT)

public:
    HostControl(QString typeName, QString name, std::optional<int16_t> index, QObject* parent);

    QString TypeName() const { return m_typeName; }
    QString Name() const { return m_name; }
    // Invalid outside a control array.
    QVariant Index() const { return m_index ? QVariant(int(*m_index)) : QVariant(); }

private:
    QString m_typeName;
    QString m_name;
    std::optional<int16_t> m_index;
};

// A control with a caption, kept in a property of the widget or action that shows it.
class CaptionControl : public HostControl
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    CaptionControl(QString typeName, QString name, std::optional<int16_t> index, QObject* target,
                   const char* property, QObject* parent);

    virtual QString Caption() const;
    virtual void setCaption(const QString& caption);

protected:
    QObject* target() const { return m_target; }

private:
    QPointer<QObject> m_target;
    QByteArray m_property;
};

// A menu item, whose caption "-" makes it a separator line, or a top-level menu, which stays a
// menu whatever its caption and shows an overlong one elided in the bar.
class MenuControl : public CaptionControl
{
    Q_OBJECT

public:
    MenuControl(QString name, std::optional<int16_t> index, QAction* action, QObject* parent);
    QString Caption() const override;
    void setCaption(const QString& caption) override;

private:
    QAction* action() const;
    bool isTopLevel() const;

    // A top-level menu's whole caption, and the text the bar was given for it.
    QString m_caption;
    QString m_shown;
};

// The window's ordered collection of all its controls.
class ControlCollection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)

public:
    using QObject::QObject;

    int Count() const { return int(m_items.size()); }
    Q_INVOKABLE QObject* Item(int i) const { return m_items.value(i); }
    void append(QObject* control) { m_items.append(control); }

private:
    QList<QPointer<QObject>> m_items;
};

} // namespace quindro
