#pragma once

#include <QByteArray>
#include <QFile>

// A figure of /proc/self/status ("VmRSS:", "VmHWM:"), in kB; -1 when there is none.
inline qint64 StatusKb(const char* key)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toLongLong();
    return -1;
}
