// The File menu's setups and recordings, and the list of recent setups.
#include "save_path_dialog.h"
#include "scenario_file.h"
#include "setup_typing.h"
#include "simulation_window.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>

namespace zelbora {
namespace {

const QString SetupFilter = QStringLiteral("Zelbora setup (*.zelbora);;All files (*)");
const QString RecentKey = QStringLiteral("recentSetups");
constexpr int RecentCount = 8;

// A name typed without an ending is a setup's, whichever list is shown.
const std::vector<SaveFileType> SetupTypes = {
    {QStringLiteral("Zelbora setup (*.zelbora)"), QStringLiteral("zelbora")},
    {QStringLiteral("All files (*)"), QStringLiteral("zelbora")}};

} // namespace

QString Simulacao::OpenSetup(const QString& path)
{
    const Checked<batch::BatchPlan> plan = batch::ReadScenario(path);
    if (!plan) {
        return plan.error();
    }
    TypeSetup(plan.value());
    Recomeca_Click();
    RememberRecent(path);
    return {};
}

void Simulacao::OpenSetupFile(const QString& path)
{
    const QString fault = OpenSetup(path);
    if (!fault.isEmpty()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Could not open the setup:\n%1").arg(fault));
    }
}

void Simulacao::AskToOpenSetup()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open Setup"), lastFolder_, SetupFilter);
    if (!path.isEmpty()) {
        OpenSetupFile(path);
    }
}

void Simulacao::AskToSaveSetup()
{
    const QString path = AskToSaveFile(QStringLiteral("Save Setup"), QStringLiteral("loop.zelbora"),
                                       &Simulacao::SaveSetup);
    if (!path.isEmpty()) {
        RememberRecent(path);
    }
}

void Simulacao::AskToSaveRecording()
{
    AskToSaveFile(QStringLiteral("Save Recording"), QStringLiteral("run.zelbora"),
                  &Simulacao::SaveRecording);
}

// The path written, or an empty text when the user cancelled or the save
// failed, which a message box then explains.
QString Simulacao::AskToSaveFile(const QString& title, const QString& name,
                                 QString (Simulacao::*save)(const QString&) const)
{
    QString path = AskSavePath(this, title, QDir(lastFolder_).filePath(name), SetupTypes).path;
    if (path.isEmpty()) {
        return {};
    }
    const QString reason = RememberFolderOf(path, (this->*save)(path));
    if (!reason.isEmpty()) {
        ShowSaveError(path, reason);
        return {};
    }
    return path;
}

// The newest first, each once.
void Simulacao::RememberRecent(const QString& path)
{
    QSettings settings;
    QStringList recent = settings.value(RecentKey).toStringList();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    settings.setValue(RecentKey, recent.mid(0, RecentCount));
}

void Simulacao::ShowRecentMenu(QMenu* menu)
{
    menu->clear();
    const QStringList recent = QSettings().value(RecentKey).toStringList();
    for (const QString& path : recent) {
        menu->addAction(QDir::toNativeSeparators(path), this,
                        [this, path] { OpenSetupFile(path); });
    }
    if (recent.isEmpty()) {
        menu->addAction(QStringLiteral("(none)"))->setEnabled(false);
    }
}

} // namespace zelbora
