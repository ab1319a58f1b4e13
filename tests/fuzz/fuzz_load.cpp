// libFuzzer: arbitrary bytes read as a language file and applied to a window of every type.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "Cp1252.h"
#include "HostModel.h"
#include "LanguageFile.h"
#include "TestWindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        verbaris::cp1252::Decode(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    testwindow::Everything e;
    verbaris::file::ApplyText(&e.window, text);
    // What was applied must write out again.
    const QString saved = verbaris::file::SaveText(&e.window);
    (void)verbaris::cp1252::Encode(saved);
    return 0;
}
