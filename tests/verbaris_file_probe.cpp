// Runs one file operation of the language component and prints its error number (0 when it
// succeeded; the description of a failure goes to the standard error), so that a test can run
// it as another user or under a file-size limit.
//   verbaris_file_probe read PATH
//   verbaris_file_probe read-to PATH COPY               (what it read, written to COPY)
//   verbaris_file_probe write PATH TEXT
//   verbaris_file_probe write-limited BYTES PATH SIZE   (SIZE bytes, with files capped at BYTES)
//   verbaris_file_probe write-size PATH SIZE            (SIZE bytes)
//   verbaris_file_probe write-failing BYTES PATH SIZE   (SIZE bytes, the write in place failing
//                                                       after BYTES of them)
//   verbaris_file_probe write-fill PATH SIZE CHAR WAIT  (SIZE bytes of CHAR, after WAIT
//                                                       microseconds)
// Each operation is framed by two look-ups of paths that do not exist, "/verbaris-probe-begin"
// and "/verbaris-probe-end", so that a trace of its system calls shows where it starts and ends.
#include "InPlaceWrite.h"
#include "LanguageFile.h"

#include <QFile>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

int Run(int argc, char** argv)
{
    using namespace verbaris::file;
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (what == "read" && argc == 3) {
        ReadFile(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    if (what == "read-to" && argc == 4) {
        const QByteArray bytes = ReadBytes(QString::fromLocal8Bit(argv[2]));
        QFile copy(QString::fromLocal8Bit(argv[3]));
        return copy.open(QIODevice::WriteOnly) && copy.write(bytes) == bytes.size() ? 0 : -1;
    }
    if (what == "write" && argc == 4) {
        WriteFile(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        return 0;
    }
    if (what == "write-limited" && argc == 5) {
        const rlim_t limit = std::strtoull(argv[2], nullptr, 10);
        const rlimit capped{limit, limit};
        std::signal(SIGXFSZ, SIG_IGN); // a write past the cap fails instead of ending us
        setrlimit(RLIMIT_FSIZE, &capped);
        WriteFile(QString::fromLocal8Bit(argv[3]), QString(std::atoi(argv[4]), 'n'));
        return 0;
    }
    if (what == "write-size" && argc == 4) {
        WriteFile(QString::fromLocal8Bit(argv[2]), QString(std::atoi(argv[3]), 'n'));
        return 0;
    }
    if (what == "write-fill" && argc == 6) {
        ::usleep(useconds_t(std::atoi(argv[5])));
        WriteFile(QString::fromLocal8Bit(argv[2]),
                  QString(std::atoi(argv[3]), QChar::fromLatin1(argv[4][0])));
        return 0;
    }
    if (what == "write-failing" && argc == 5) {
        testing::FailInPlaceWritesAfter(std::atoi(argv[2]));
        WriteFile(QString::fromLocal8Bit(argv[3]), QString(std::atoi(argv[4]), 'n'));
        return 0;
    }
    std::fprintf(stderr, "usage: verbaris_file_probe read PATH | read-to PATH COPY | "
                         "write PATH TEXT | "
                         "write-limited BYTES PATH SIZE | write-size PATH SIZE | "
                         "write-failing BYTES PATH SIZE | write-fill PATH SIZE CHAR WAIT\n");
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    int number = 0;
    [[maybe_unused]] const int begin = ::faccessat(AT_FDCWD, "/verbaris-probe-begin", F_OK, 0);
    try {
        number = Run(argc, argv);
    } catch (const verbaris::Failure& failure) {
        number = failure.number;
        std::fprintf(stderr, "%s\n", qPrintable(failure.description));
    }
    [[maybe_unused]] const int end = ::faccessat(AT_FDCWD, "/verbaris-probe-end", F_OK, 0);
    if (number < 0)
        return 2;
    std::printf("%d\n", number);
    return 0;
}
