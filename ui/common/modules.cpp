// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/common/modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

#include <dlfcn.h>

namespace dunex::ui {

namespace {

void *openModule(const char *module)
{
    // Where the package installs it, seen from the program's own folder.
    const QString installed =
            QDir::cleanPath(QCoreApplication::applicationDirPath()
                            + QStringLiteral("/" DUNEX_MODULE_DIR "/") + QLatin1String(module));
    if (QFile::exists(installed)) {
        if (void *handle = dlopen(QFile::encodeName(installed).constData(), RTLD_NOW | RTLD_LOCAL))
            return handle;
        qWarning("dunex: cannot load %s: %s", qPrintable(installed), dlerror());
        return nullptr;
    }
    // Called from the program itself, so its run path is searched too.
    if (void *handle = dlopen(module, RTLD_NOW | RTLD_LOCAL))
        return handle;
    qWarning("dunex: cannot load %s: %s", module, dlerror());
    return nullptr;
}

} // namespace

void *moduleFunction(const char *module, const char *function)
{
    static QHash<QByteArray, void *> handles;
    const QByteArray name(module);
    auto found = handles.constFind(name);
    if (found == handles.constEnd())
        found = handles.insert(name, openModule(module));
    if (!*found)
        return nullptr;
    // A function the module lacks is told once, not at every call.
    static QHash<QByteArray, void *> functions;
    const QByteArray key = name + '/' + function;
    auto known = functions.constFind(key);
    if (known == functions.constEnd()) {
        void *address = dlsym(*found, function);
        if (!address)
            qWarning("dunex: %s has no %s", module, function);
        known = functions.insert(key, address);
    }
    return *known;
}

} // namespace dunex::ui
