// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/system/TRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <limits>

namespace {

#ifndef Q_OS_WIN
// Reading a settings file that is not a regular file (a FIFO, a device) would
// wait for ever or never end, and one far larger than the program ever writes
// would be read whole into memory: either is a key that cannot be opened.
// QSettings reads its files when it is made, so the names are found through
// one made for a name that has none: the folder of user settings is the one
// above its own. The program's file and its organisation's, which QSettings
// reads as a fallback.
bool SettingsFilesAreSound() {
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, "TUNEFOLIO-settings-probe", "probe");
    const QDir base = QFileInfo(QFileInfo(probe.fileName()).absolutePath()).dir();
    for (const QString& name :
         {TRegistry::Organisation() + "/TUNEFOLIO.conf", TRegistry::Organisation() + ".conf"}) {
        const QFileInfo file(base.filePath(name));
        if (file.exists() && (!file.isFile() || file.size() > MaxSettingsFileBytes)) return false;
    }
    return true;
}
#endif

QSettings::Format& Format() {
    static QSettings::Format format = QSettings::NativeFormat;
    return format;
}

QString& OrganisationName() {
    static QString name = QStringLiteral("Quillspar");
    return name;
}

#ifdef Q_OS_WIN
// Whether the key is a file (the tests') rather than the registry.
bool KeptInFile() {
    return Format() != QSettings::NativeFormat;
}
#endif

} // namespace

void TRegistry::SetStoreFormat(QSettings::Format format) {
    Format() = format;
}

QSettings::Format TRegistry::StoreFormat() {
    return Format();
}

void TRegistry::SetOrganisation(const QString& name) {
    OrganisationName() = name;
}

QString TRegistry::Organisation() {
    return OrganisationName();
}

TRegistry::TRegistry() = default;

TRegistry::~TRegistry() {
    if (Settings) Settings->sync();
}

bool TRegistry::OpenKey() {
#ifdef Q_OS_WIN
    if (!KeptInFile()) {
        Key = std::make_unique<TRegistryKey>("Software\\" + Organisation() + "\\TUNEFOLIO");
        if (!Key->IsOpen()) Key.reset();
        return Key != nullptr;
    }
#else
    if (!SettingsFilesAreSound()) return false;
#endif
    Settings = std::make_unique<QSettings>(Format(), QSettings::UserScope, Organisation(), "TUNEFOLIO");
    // The settings file's folder must exist or be creatable, or there is no key.
    if (!QDir().mkpath(QFileInfo(Settings->fileName()).absolutePath())) {
        Settings.reset();
        return false;
    }
    // Qt reports a file it cannot parse only to the first object that reads
    // it and serves later ones from its cache without the error; remembered
    // here, so that the key stays unopenable for the whole run and the close
    // does not write over a file the start could not read.
    static QSet<QString> unreadable;
    if (Settings->status() == QSettings::FormatError) unreadable.insert(Settings->fileName());
    if (Settings->status() != QSettings::NoError || !Settings->isWritable() ||
        unreadable.contains(Settings->fileName())) {
        Settings.reset();
        return false;
    }
    return true;
}

bool TRegistry::ValueExists(const char* name) const {
#ifdef Q_OS_WIN
    if (Key) return Key->Exists(name);
#endif
    return Settings && Settings->contains(name);
}

std::optional<std::int32_t> TRegistry::ReadInteger(const char* name) const {
#ifdef Q_OS_WIN
    if (Key) return Key->Integer(name);
#endif
    const QVariant value = Settings ? Settings->value(name) : QVariant();
    bool ok = false;
    qlonglong number = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        number = value.toLongLong(&ok);
        break;
    // A settings file holds every value as text.
    case QMetaType::QString:
        number = value.toString().toLongLong(&ok, 10);
        break;
    default:
        break;
    }
    if (!ok || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(number);
}

void TRegistry::WriteInteger(const char* name, std::int32_t value) {
#ifdef Q_OS_WIN
    if (Key) Key->SetInteger(name, value);
#endif
    if (Settings) Settings->setValue(name, static_cast<int>(value));
}

QString TRegistry::Location() const {
#ifdef Q_OS_WIN
    if (Key) return Key->Location();
#endif
    return Settings ? QDir::toNativeSeparators(Settings->fileName()) : QString();
}

QString TRegistry::ReadString(const char* name) const {
#ifdef Q_OS_WIN
    if (Key) return Key->Text(name).value_or(QString());
#endif
    const QVariant value = Settings ? Settings->value(name) : QVariant();
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

void TRegistry::WriteString(const char* name, const QString& value) {
#ifdef Q_OS_WIN
    if (Key) Key->SetText(name, value);
#endif
    if (Settings) Settings->setValue(name, value);
}

void TRegistry::DeleteValue(const char* name) {
#ifdef Q_OS_WIN
    if (Key) Key->Delete(name);
#endif
    if (Settings) Settings->remove(name);
}
