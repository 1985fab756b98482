/*
 * Decides from a path's text alone whether opening the file would start a program. The GitPath
 * overload hands the path's display text to the text overload, which cuts out the extension and
 * looks it up in one fixed list. The file's content is not read, so a script without a listed
 * extension gives false.
 */
#include "Domain/Naming/FileNames.h"

namespace Orvo::Domain::FileNames {

const QStringList& runningExtensions()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // usable. Each entry needs its leading dot, because runs() compares it with text that starts
    // at the dot.
    static const QStringList extensions = {
        QStringLiteral(".exe"),
        QStringLiteral(".com"),
        QStringLiteral(".scr"),
        QStringLiteral(".pif"),
        QStringLiteral(".cpl"),
        QStringLiteral(".msi"),
        QStringLiteral(".msp"),
        QStringLiteral(".msc"),
        QStringLiteral(".bat"),
        QStringLiteral(".cmd"),
        QStringLiteral(".ps1"),
        QStringLiteral(".psm1"),
        QStringLiteral(".ps1xml"),
        QStringLiteral(".psc1"),
        QStringLiteral(".vb"),
        QStringLiteral(".vbs"),
        QStringLiteral(".vbe"),
        QStringLiteral(".js"),
        QStringLiteral(".jse"),
        QStringLiteral(".ws"),
        QStringLiteral(".wsc"),
        QStringLiteral(".wsf"),
        QStringLiteral(".wsh"),
        QStringLiteral(".hta"),
        QStringLiteral(".jar"),
        QStringLiteral(".jnlp"),
        QStringLiteral(".lnk"),
        QStringLiteral(".url"),
        QStringLiteral(".scf"),
        QStringLiteral(".reg"),
        QStringLiteral(".inf"),
        QStringLiteral(".application"),
        QStringLiteral(".appref-ms"),
        QStringLiteral(".settingcontent-ms"),
        QStringLiteral(".gadget"),
        QStringLiteral(".diagcab"),
        QStringLiteral(".chm"),
        QStringLiteral(".xll"),
        QStringLiteral(".msix"),
        QStringLiteral(".msixbundle"),
        QStringLiteral(".appx"),
        QStringLiteral(".appxbundle"),
        QStringLiteral(".appinstaller"),
        QStringLiteral(".msu"),
        QStringLiteral(".sh"),
        QStringLiteral(".bash"),
        QStringLiteral(".py"),
        QStringLiteral(".pyw"),
        QStringLiteral(".pyz"),
        QStringLiteral(".pyzw"),
        QStringLiteral(".pyc"),
        QStringLiteral(".pyo"),
        QStringLiteral(".pl"),
        QStringLiteral(".rb"),
        // Desktop entries and AppImages start programs when a Linux desktop opens them.
        QStringLiteral(".desktop"),
        QStringLiteral(".appimage"),
    };
    return extensions;
}

bool runs(QStringView displayPath)
{
    // Without a slash lastIndexOf gives -1, so the segment is the whole path. Cutting here first
    // keeps dots in folder names out of the search: "v1.py/readme" has no extension.
    const QStringView segment = displayPath.mid(displayPath.lastIndexOf(u'/') + 1);
    const qsizetype dot = segment.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    // Only the last dot counts: "report.pdf.exe" gives ".exe" and matches, "run.sh.txt" gives
    // ".txt" and does not. A segment such as ".bat" is all extension and matches too.
    const QStringView extension = segment.mid(dot);
    for (const QString& known : runningExtensions()) {
        if (extension.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool runs(const GitPath& path)
{
    return runs(QStringView(path.display()));
}

} // namespace Orvo::Domain::FileNames
