#pragma once

#include <QProcess>
#include <QProcessEnvironment>

// A program run under strace. LeakSanitizer cannot work under a tracer and ends the program
// when it finds one, so a traced program of the sanitized build checks no leaks; its untraced
// runs still do.
namespace traced {

inline void WithoutLeakCheck(QProcess& process)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString options = env.value("ASAN_OPTIONS");
    env.insert("ASAN_OPTIONS", options + (options.isEmpty() ? "" : ":") + "detect_leaks=0");
    process.setProcessEnvironment(env);
}

} // namespace traced
