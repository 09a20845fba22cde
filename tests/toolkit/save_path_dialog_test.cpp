#include "save_path_dialog.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zelbora;

// A name typed without an ending gets the picked type's before the dialog
// asks about replacing a file, so the question names the file written.
TEST(SavePathDialog, ReplaceQuestionNamesTheFileWithItsEnding)
{
    const std::vector<SaveFileType> csv = {{QStringLiteral("CSV file (*.csv)"), "csv"}};
    const struct
    {
        std::vector<SaveFileType> types;
        int picked;
        const char* existing; // its name without the ending is typed
        const char* written;  // none when the question is asked and answered No
    } cases[] = {{csv, 0, "exist.csv", ""},
                 {csv, 0, "full", "full.csv"},
                 {PictureTypes(), 1, "pic.svg", ""},
                 {PictureTypes(), 1, "pic.png", "pic.svg"}};
    for (const auto& c : cases) {
        QTemporaryDir folder;
        ASSERT_TRUE(QFile(folder.filePath(c.existing)).open(QIODevice::WriteOnly));
        QString question;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                question = box->text();
                box->done(QMessageBox::No);
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal);
                       dialog && !question.isEmpty()) {
                dialog->reject();
            } else if (dialog) {
                if (c.picked > 0) {
                    emit dialog->filterSelected(c.types[c.picked].filter);
                }
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                    ->setText(QFileInfo(c.existing).baseName());
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        });
        user.start(20);
        const QString path =
            AskSavePath(nullptr, QStringLiteral("Save"), folder.filePath("start"), c.types).path;
        EXPECT_EQ(question.contains(c.existing), *c.written == 0) << question.toStdString();
        EXPECT_EQ(path, *c.written == 0 ? QString() : folder.filePath(c.written)) << c.existing;
    }
}
