#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// The file probe run as a user without root's rights: nobody when the suite runs as root (as it
// does in CI), else the suite's own user. Files a test hands it must be reachable by that user.
namespace unprivileged {

inline bool AsRoot()
{
    return geteuid() == 0;
}

// A folder every user can enter, for the files the probe works on.
inline void OpenToAll(const QString& folder)
{
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther);
}

// A copy of the probe where nobody can run it, whatever the build folder's rights are.
class Probe
{
public:
    Probe()
    {
        OpenToAll(m_dir.path());
        m_path = m_dir.filePath("verbaris_file_probe");
        QFile::copy(VERBARIS_FILE_PROBE, m_path);
        QFile::setPermissions(m_path, QFile::permissions(m_path) | QFileDevice::ExeOther |
                                          QFileDevice::ReadOther);
    }

    // Where the copy is, for a script that runs it itself.
    QString path() const { return m_path; }

    // The error number the operation gave, or -1 when the probe could not run.
    int run(const QStringList& args, bool unprivileged = true) const
    {
        QProcess process;
        if (unprivileged && AsRoot())
            process.start("setpriv", QStringList{"--reuid=nobody", "--regid=nogroup",
                                                 "--clear-groups", "--", m_path} +
                                         args);
        else
            process.start(m_path, args);
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            qWarning() << "probe" << args << process.readAllStandardError();
            return -1;
        }
        return process.readAllStandardOutput().trimmed().toInt();
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace unprivileged
