/*
 * Lists the modules loaded in the running process, with the modules each one needs, and shows them
 * as a tree. On Linux, loadedModules reads /proc/self/maps, keeps each distinct mapped file that
 * starts with the ELF magic, and reads its DT_NEEDED names through elfNeeded, which maps the file
 * and walks its section headers. On Windows it enumerates the process's modules and reads each
 * image's import table in memory. On other platforms the list is empty. TFrmPackage builds its
 * tree once, from that list.
 */
#include "app/PackForm.h"

#include <QFile>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <iterator>

#if defined(Q_OS_LINUX)
#include <cstring>
#include <elf.h>
#elif defined(Q_OS_WIN)
#include <psapi.h>
#include <windows.h>
#endif

namespace {

#if defined(Q_OS_LINUX)
// Reads the dynamic section through the section table; every offset is checked
// against the file's size, as the file may be anything the process mapped.
template <class Ehdr, class Shdr, class Dyn> QStringList neededOf(const uchar* data, qint64 size) {
    QStringList out;
    // A file too short to hold a header gives an empty list.
    if (size < qint64(sizeof(Ehdr)))
        return out;
    Ehdr eh;
    std::memcpy(&eh, data, sizeof eh);
    // The section table must exist and its entries must have the expected size (64 bytes for
    // Elf64_Shdr, 40 for Elf32_Shdr); otherwise the list is empty.
    if (eh.e_shoff == 0 || eh.e_shentsize != sizeof(Shdr))
        return out;
    const auto sectionAt = [&](quint64 index, Shdr& sh) {
        // Byte offset of entry index: with e_shoff 0x1000 and 64-byte entries, index 3 starts at
        // 0x1000 + 192.
        const quint64 off = quint64(eh.e_shoff) + index * sizeof(Shdr);
        if (index >= eh.e_shnum || off + sizeof(Shdr) > quint64(size))
            return false;
        std::memcpy(&sh, data + off, sizeof sh);
        return true;
    };
    for (quint64 i = 0; i < eh.e_shnum; ++i) {
        Shdr dyn;
        // Only the first SHT_DYNAMIC section is read; the loop breaks after it.
        if (!sectionAt(i, dyn) || dyn.sh_type != SHT_DYNAMIC)
            continue;
        Shdr str;
        // The dynamic section's sh_link names its string table. If that table is out of range or
        // reaches past the file, the search ends with what has been read so far.
        if (!sectionAt(dyn.sh_link, str) || quint64(str.sh_offset) + str.sh_size > quint64(size))
            return out;
        // The end is clamped to the file, so a section that reaches past the end is read only as
        // far as the file goes.
        const quint64 end = qMin<quint64>(quint64(dyn.sh_offset) + dyn.sh_size, quint64(size));
        for (quint64 off = dyn.sh_offset; off + sizeof(Dyn) <= end; off += sizeof(Dyn)) {
            Dyn d;
            std::memcpy(&d, data + off, sizeof d);
            // A DT_NULL entry ends the list.
            if (d.d_tag == DT_NULL)
                break;
            // Entries other than DT_NEEDED, and names whose offset falls outside the string table,
            // are skipped.
            if (d.d_tag != DT_NEEDED || quint64(d.d_un.d_val) >= str.sh_size)
                continue;
            const char* s = reinterpret_cast<const char*>(data + str.sh_offset + d.d_un.d_val);
            // strnlen is limited to the bytes left in the table, so the read stays inside it even
            // when a name has no terminator.
            const std::size_t max = std::size_t(str.sh_size - d.d_un.d_val);
            out.append(QString::fromLocal8Bit(s, qsizetype(strnlen(s, max))));
        }
        break;
    }
    return out;
}
#endif

} // namespace

QStringList elfNeeded(const QString& path) {
#if defined(Q_OS_LINUX)
    QFile f(path);
    // A file shorter than the ELF identification bytes cannot be ELF.
    if (!f.open(QIODevice::ReadOnly) || f.size() < EI_NIDENT)
        return {};
    const qint64 size = f.size();
    // The whole file is mapped; if the mapping fails, the result is an empty list.
    uchar* data = f.map(0, size);
    if (!data)
        return {};
    QStringList out;
    // Files that are not ELF give an empty list; the class byte selects the 32-bit or 64-bit
    // layout.
    if (std::memcmp(data, ELFMAG, SELFMAG) == 0) {
        if (data[EI_CLASS] == ELFCLASS64)
            out = neededOf<Elf64_Ehdr, Elf64_Shdr, Elf64_Dyn>(data, size);
        else if (data[EI_CLASS] == ELFCLASS32)
            out = neededOf<Elf32_Ehdr, Elf32_Shdr, Elf32_Dyn>(data, size);
    }
    f.unmap(data);
    return out;
#else
    Q_UNUSED(path);
    return {};
#endif
}

QList<ModuleInfo> loadedModules() {
    QList<ModuleInfo> modules;
#if defined(Q_OS_LINUX)
    // Every file mapped into the process that is an ELF object is a loaded module.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return modules;
    QSet<QString> seen;
    const QByteArray all = maps.readAll();
    for (const QByteArray& line : all.split('\n')) {
        // The path starts at the first " /". Lines without one, such as anonymous mappings or
        // [heap], are skipped.
        const qsizetype slash = line.indexOf(" /");
        if (slash < 0)
            continue;
        QString path = QString::fromLocal8Bit(line.mid(slash + 1)).trimmed();
        // A file replaced on disk after it was mapped is listed under its name without the marker;
        // 10 is the length of " (deleted)".
        if (path.endsWith(u" (deleted)"))
            path.chop(10);
        // maps lists a file once for each mapped region, so paths are de-duplicated, and the first
        // occurrence sets the order.
        if (seen.contains(path))
            continue;
        seen.insert(path);
        QFile f(path);
        // Files that cannot be opened, or that lack the ELF magic, are left out.
        if (!f.open(QIODevice::ReadOnly) || f.read(SELFMAG) != QByteArray(ELFMAG, SELFMAG))
            continue;
        ModuleInfo m;
        m.fileName = path;
        m.requiredModules = elfNeeded(path);
        modules.append(m);
    }
#elif defined(Q_OS_WIN)
    // At most 1024 handles are read. needed reports the full size required, so count is clamped to
    // the array.
    HMODULE handles[1024];
    DWORD needed = 0;
    if (!EnumProcessModules(GetCurrentProcess(), handles, sizeof handles, &needed))
        return modules;
    const DWORD count = qMin<DWORD>(needed / sizeof(HMODULE), DWORD(std::size(handles)));
    for (DWORD i = 0; i < count; ++i) {
        wchar_t name[MAX_PATH];
        const DWORD len = GetModuleFileNameW(handles[i], name, MAX_PATH);
        ModuleInfo m;
        // len is 0 when the call fails, which gives an empty name.
        m.fileName = QString::fromWCharArray(name, int(len));
        // The import table of the image already mapped in memory.
        const auto* base = reinterpret_cast<const unsigned char*>(handles[i]);
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        // The headers are followed from the module base: first the DOS header, then e_lfanew to
        // reach the NT headers.
        if (dos->e_magic == IMAGE_DOS_SIGNATURE) {
            const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
            if (nt->Signature == IMAGE_NT_SIGNATURE) {
                const IMAGE_DATA_DIRECTORY& dir =
                    nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
                if (dir.VirtualAddress != 0 && dir.Size != 0) {
                    // The import descriptors end with one whose Name is zero; every Name is an
                    // offset from the base to the imported module's name.
                    for (auto* imp =
                             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
                         imp->Name != 0; ++imp)
                        m.requiredModules.append(
                            QString::fromLatin1(reinterpret_cast<const char*>(base + imp->Name)));
                }
            }
        }
        modules.append(m);
    }
#endif
    return modules;
}

TFrmPackage::TFrmPackage(QWidget* parent) : QDialog(parent), TreeView1(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("FrmPackage"));
    setWindowTitle(QStringLiteral("Package Information"));
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    // The tree is built once, so modules loaded later appear only in a new dialog.
    for (const ModuleInfo& m : loadedModules()) {
        auto* root = new QTreeWidgetItem(TreeView1, {m.fileName});
        // "Contains" and "Description" nodes appear only when they have content, while "Requires"
        // is always added, even when empty.
        if (!m.contains.isEmpty()) {
            auto* contains = new QTreeWidgetItem(root, {QStringLiteral("Contains")});
            for (const QString& unit : m.contains)
                new QTreeWidgetItem(contains, {unit});
        }
        auto* requiredNode = new QTreeWidgetItem(root, {QStringLiteral("Requires")});
        for (const QString& r : m.requiredModules)
            new QTreeWidgetItem(requiredNode, {r});
        if (!m.description.isEmpty())
            new QTreeWidgetItem(root, {QStringLiteral("Description: ") + m.description});
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TreeView1);
    resize(560, 480);
}
