#include "LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Cp1252.h"
#include "HostModel.h"

namespace verbaris::file {

namespace {

host::Failure OpenFailure(const QString& path, QFileDevice::FileError error)
{
    const QFileInfo info(path);
    if (error == QFileDevice::PermissionsError)
        return host::errors::PermissionDenied();
    if (!info.absoluteDir().exists())
        return host::errors::PathNotFound();
    return host::errors::PathFileAccess();
}

} // namespace

QString ReadFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw host::errors::FileNotFound();
    if (info.isDir())
        throw host::errors::PathFileAccess();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw OpenFailure(path, file.error());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw host::errors::PathFileAccess();
    return cp1252::Decode(bytes);
}

void WriteFile(const QString& path, const QString& text)
{
    if (QFileInfo(path).isDir())
        throw host::errors::PathFileAccess();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw OpenFailure(path, file.error());
    const QByteArray bytes = cp1252::Encode(text);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw OpenFailure(path, file.error());
}

} // namespace verbaris::file
