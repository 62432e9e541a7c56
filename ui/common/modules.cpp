// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/common/modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPluginLoader>
#include <QSet>

#include <dlfcn.h>
#include <link.h>

#include <memory>

namespace dunex::ui {

namespace {

// The folders the dynamic loader searches for the program's own libraries (its run path first).
QStringList loaderSearchPath()
{
    QStringList folders;
    void *program = dlopen(nullptr, RTLD_LAZY | RTLD_NOLOAD);
    if (!program)
        return folders;
    Dl_serinfo size;
    if (dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0 && size.dls_size > sizeof(Dl_serinfo)) {
        auto buffer = std::make_unique<char[]>(size.dls_size);
        auto *info = reinterpret_cast<Dl_serinfo *>(buffer.get());
        info->dls_size = size.dls_size;
        info->dls_cnt = size.dls_cnt;
        if (dlinfo(program, RTLD_DI_SERINFO, info) == 0) {
            for (unsigned int i = 0; i < info->dls_cnt; ++i)
                folders << QFile::decodeName(info->dls_serpath[i].dls_name);
        }
    }
    dlclose(program);
    return folders;
}

QString findModule(const char *module)
{
    const QString name = QLatin1String(module);
    // Where the package installs it, seen from the program's own folder.
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath()
                                              + QStringLiteral("/" DUNEX_MODULE_DIR "/") + name);
    if (QFileInfo(installed).isFile())
        return installed;
    for (const QString &folder : loaderSearchPath()) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

QObject *loadModule(const char *module)
{
    const QString path = findModule(module);
    if (path.isEmpty()) {
        qWarning("dunex: cannot load %s: not found", module);
        return nullptr;
    }
    QPluginLoader loader(path);
    QObject *object = loader.instance();
    if (!object)
        qWarning("dunex: cannot load %s: %s", qPrintable(path), qPrintable(loader.errorString()));
    return object; // the module stays loaded for the rest of the session
}

} // namespace

QObject *moduleObject(const char *module)
{
    static QHash<QByteArray, QObject *> loaded;
    const QByteArray name(module);
    auto found = loaded.constFind(name);
    if (found == loaded.constEnd())
        found = loaded.insert(name, loadModule(module));
    return *found;
}

void warnModuleLacks(const char *module, const char *interfaceId)
{
    static QSet<QByteArray> warned;
    const QByteArray key = QByteArray(module) + ' ' + interfaceId;
    if (warned.contains(key))
        return;
    warned.insert(key);
    qWarning("dunex: %s does not offer %s", module, interfaceId);
}

} // namespace dunex::ui
