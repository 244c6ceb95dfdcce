#pragma once

#include "model/ScanModel.h"
#include "platform/settings/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QFileInfo>

#include <condition_variable>
#include <mutex>

namespace quorvel::test {

/// Reads for real, but can keep the finished reads from returning.
class HeldReads {
public:
    void hold() { setHolding(true); }
    void releaseAll() { setHolding(false); }

    /// Lets go the read at this place in held().
    void release(qsizetype read)
    {
        const std::lock_guard lock(m_mutex);
        m_released.insert(read);
        m_changed.notify_all();
    }

    /// The file names of all reads that got as far as being held.
    QStringList held() const
    {
        const std::lock_guard lock(m_mutex);
        return m_held;
    }

    DocumentText::Extracted extract(const QString& path, const DocumentText::Progress& progress,
                                    std::stop_token stop)
    {
        DocumentText::Extracted extracted = Reading::extract(path, progress, stop);
        std::unique_lock lock(m_mutex);
        if (m_holding) {
            progress("held");
            const qsizetype read = m_held.size();
            m_held.append(QFileInfo(path).fileName());
            m_changed.wait(lock, [&] { return !m_holding || m_released.contains(read); });
        }
        return extracted;
    }

private:
    void setHolding(bool holding)
    {
        const std::lock_guard lock(m_mutex);
        m_holding = holding;
        m_changed.notify_all();
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_holding = false;
    QStringList m_held;
    QSet<qsizetype> m_released;
};

/// A model with the real engine, and with settings and documents in folders of its own.
class ModelTest : public testing::Test {
protected:
    ModelTest() { relaunch(); }
    ~ModelTest() override { reads.releaseAll(); }

    /// Starts afresh from what has reached the disk.
    void relaunch()
    {
        model.reset();
        settings.emplace(settingsPath);
        model.emplace(engine, *settings, dialogs, extract, longReading);
    }

    void settle()
    {
        ASSERT_TRUE(eventually([&] { return model->isSettled(); }));
    }

    void setWords(const QString& text)
    {
        model->setTermsText(text);
        settle();
    }

    QUrl url(const QString& name) const { return QUrl::fromLocalFile(folder.path(name)); }

    QUrl write(const QString& name, const QByteArray& contents = "text") const
    {
        return QUrl::fromLocalFile(folder.write(name, contents));
    }

    void add(const QList<QUrl>& urls)
    {
        model->add(urls);
        settle();
    }

    /// The names in the order of adding.
    QString listed() const
    {
        QStringList names;
        for (const FileItem& file : model->files())
            names.append(file.name());
        return names.join(' ');
    }

    const TemporaryFolder folder;
    const TemporaryFolder configuration;
    const QString settingsPath = configuration.path("settings.json");
    CoreEngine engine;
    ScriptedDialogs dialogs;
    HeldReads reads;
    DocumentReader::Extract extract = std::bind_front(&HeldReads::extract, &reads);
    std::chrono::milliseconds longReading = DocumentReader::defaultLongReading;
    std::optional<Settings> settings;
    std::optional<ScanModel> model;
};

} // namespace quorvel::test
