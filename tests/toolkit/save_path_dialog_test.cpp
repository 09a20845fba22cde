#include "save_path_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <tuple>

using namespace zelbora;

// A file's name typed without its ending gets the picked type's before the
// dialog asks about replacing a file, so the question names the file written.
TEST(SavePathDialog, ReplaceQuestionNamesTheFileWithItsEnding)
{
    const std::vector<SaveFileType> csv = {{QStringLiteral("CSV file (*.csv)"), "csv"}};
    const std::tuple<std::vector<SaveFileType>, int, const char*, const char*> cases[] = {
        {csv, 0, "exist.csv", "exist.csv"},
        {csv, 0, "full", "full.csv"},
        {PictureTypes(), 1, "pic.svg", "pic.svg"},
        {PictureTypes(), 1, "pic.png", "pic.svg"}};
    for (const auto& [types, picked, existing, written] : cases) {
        QTemporaryDir folder;
        ASSERT_TRUE(QFile(folder.filePath(existing)).open(QIODevice::WriteOnly));
        QString question;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                question = box->text();
                box->button(QMessageBox::Yes)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                if (picked > 0) {
                    emit dialog->filterSelected(types[picked].filter);
                }
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                    ->setText(QFileInfo(existing).baseName());
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        });
        user.start(20);
        const QString path =
            AskSavePath(nullptr, QStringLiteral("Save"), folder.filePath("start"), types).path;
        EXPECT_EQ(question.contains(written), QString(written) == existing) << existing;
        EXPECT_EQ(path, folder.filePath(written)) << existing;
    }
}
