#include "LanguageFile.h"

#include <QObject>

#include "HostModel.h"

namespace verbaris::file {

namespace {

QString ItemList(QObject* C, const QString& T)
{
    QString items;
    auto item = [&items](int K, const QString& value) {
        items += QString::number(K) + DLE + value + DLE;
    };
    if (T == "TABSTRIP") {
        QObject* tabs = host::Object(C, "Tabs");
        for (int K = 1; K <= host::Count(tabs); ++K)
            item(K, host::Text(host::Item(tabs, K), "Caption"));
    } else if (T == "SSTAB") {
        for (int K = 0; K < host::Integer(C, "Tabs"); ++K)
            item(K, host::TabCaption(C, K));
    } else {
        QObject* buttons = host::Object(C, "Buttons");
        for (int K = 1; K <= host::Count(buttons); ++K)
            item(K, host::Text(host::Item(buttons, K), "Caption"));
    }
    return items;
}

QString Value(QObject* C, const QString& T)
{
    QString value;
    try {
        value = QString::number(host::Index(C)) + DLE;
    } catch (const host::Failure& f) {
        if (f.number != host::errors::NotAnArray().number)
            throw;
    }
    return value + host::Text(C, T == "TEXTBOX" ? "Text" : "Caption") + DLE;
}

} // namespace

QString SaveText(QObject* Frm)
{
    QObject* controls = host::Object(Frm, "Controls");
    const int n = host::Count(controls);
    QString output;
    for (int i = 0; i < n; ++i) {
        QObject* C = host::Item(controls, i);
        const QString T = host::TypeName(C).toUpper();
        if (!TypeTable.contains(T) || T == "LANGUAGE")
            continue;
        QString body = host::Name(C) + DLE;
        const bool itemList = T == "TABSTRIP" || T == "SSTAB" || T == "TOOLBAR";
        body += itemList ? ItemList(C, T) : Value(C, T);
        output += Marker + T + DLE + body + "\r\n";
    }
    return output;
}

} // namespace verbaris::file
