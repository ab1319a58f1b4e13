/*
 * Decides from its ELF headers whether a file can be mapped as a library of this program. The
 * checks run from the outside in: the file itself, its ELF header, the extent of its tables, then
 * the extent of each segment. Each step relies on the one before, and the first problem found is
 * returned.
 */
#include "LibraryFileCheck.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

#include <elf.h>
#include <link.h>

// The running program's own ELF header, laid out by the linker: a library must match it.
extern "C" const ElfW(Ehdr) __ehdr_start __attribute__((visibility("hidden")));

namespace quindro {

namespace {

QString Damaged(const QString& why)
{
    return "The file is damaged: " + why + ".";
}

QString CutShort(qint64 size)
{
    return Damaged(QString("it is cut short (%1 bytes)").arg(size));
}

// A table of count entries of entrySize bytes at offset lies inside a file of size bytes.
bool Inside(quint64 offset, quint64 count, quint64 entrySize, quint64 size)
{
    // Dividing first keeps count * entrySize from overflowing, and the subtraction below does the
    // same for the end of the table. With size 100 and entries of 32 bytes, 4 entries fail at once
    // (100 / 32 is 3), while 3 take 96 bytes and fit only at offset 4 or less.
    if (entrySize != 0 && count > (size / entrySize))
        return false;
    return offset <= size && count * entrySize <= size - offset;
}

std::optional<QString> HeaderProblem(const ElfW(Ehdr) & h)
{
    // The magic bytes come first, since the other fields mean nothing in a file that is not ELF.
    if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0)
        return Damaged("it is not an ELF file");
    const ElfW(Ehdr)& own = __ehdr_start;
    if (h.e_ident[EI_CLASS] != own.e_ident[EI_CLASS] ||
        h.e_ident[EI_DATA] != own.e_ident[EI_DATA] || h.e_machine != own.e_machine ||
        h.e_version != EV_CURRENT)
        return Damaged("it is built for another kind of machine");
    if (h.e_type != ET_DYN)
        return Damaged("it is not a shared library");
    // The entry size must be exactly that of Phdr, because the table is later read as a plain
    // array of them.
    if (h.e_phnum == 0 || h.e_phentsize != sizeof(ElfW(Phdr)))
        return Damaged("its program headers are missing");
    return std::nullopt;
}

} // namespace

std::optional<QString> LibraryFileProblem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QString("The file is missing.");
    if (!info.isFile())
        return QString("It is not a regular file.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "The file cannot be read: " + file.errorString() + ".";
    const quint64 size = quint64(file.size());

    const QByteArray head = file.read(sizeof(ElfW(Ehdr)));
    if (head.size() < qsizetype(sizeof(ElfW(Ehdr)))) {
        // Compares only as many magic bytes as were read, so an empty file or one holding just the
        // first two counts as cut short, not as foreign.
        const bool elfSoFar = QByteArray(ELFMAG, SELFMAG).startsWith(head.left(SELFMAG));
        return elfSoFar ? CutShort(qint64(size)) : Damaged("it is not an ELF file");
    }
    ElfW(Ehdr) header;
    std::memcpy(&header, head.constData(), sizeof header);
    if (const std::optional<QString> problem = HeaderProblem(header))
        return problem;
    // An e_shoff of 0 means that the file has no section table, which is allowed.
    if (!Inside(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr)), size) ||
        (header.e_shoff != 0 && !Inside(header.e_shoff, header.e_shnum, header.e_shentsize, size)))
        return CutShort(qint64(size));

    QByteArray table(qsizetype(header.e_phnum) * qsizetype(sizeof(ElfW(Phdr))), Qt::Uninitialized);
    if (!file.seek(qint64(header.e_phoff)) || file.read(table.data(), table.size()) != table.size())
        return CutShort(qint64(size));
    for (int i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment;
        std::memcpy(&segment, table.constData() + i * sizeof segment, sizeof segment);
        // A segment with no bytes in the file, such as one of zeroed data only, has nothing to be
        // cut off.
        if (segment.p_filesz != 0 && !Inside(segment.p_offset, 1, segment.p_filesz, size))
            return CutShort(qint64(size));
    }
    return std::nullopt;
}

} // namespace quindro
