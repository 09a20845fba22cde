#include "save_path_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zelbora;

// A name typed without an ending is asked about, and written, with the
// ending of the type picked: the question about replacing a file names the
// file the save would overwrite, and none comes for a file it would not.
TEST(SavePathDialog, ReplaceQuestionNamesTheFileWithItsEnding)
{
    const std::vector<SaveFileType> csv = {{QStringLiteral("CSV file (*.csv)"), "csv"}};
    const struct
    {
        std::vector<SaveFileType> types;
        int picked;
        const char* existing;
        const char* typed;
        const char* asked; // the file the question names, none when empty
        const char* written;
    } cases[] = {
        {csv, 0, "exist.csv", "exist", "exist.csv", ""},
        {csv, 0, "full", "full", "", "full.csv"},
        {PictureTypes(), 1, "pic.svg", "pic", "pic.svg", ""},
        {PictureTypes(), 1, "pic.png", "pic", "", "pic.svg"},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        QFile file(folder.filePath(c.existing));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        QString question;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                question = box->text();
                box->button(QMessageBox::No)->click();
            } else if (auto* dialog =
                           qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                if (!question.isEmpty()) {
                    dialog->reject();
                    return;
                }
                auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                types->setCurrentIndex(c.picked);
                emit types->activated(c.picked);
                emit types->textActivated(types->currentText());
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(c.typed);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        });
        user.start(20);
        const SavePathChoice choice =
            AskSavePath(nullptr, QStringLiteral("Save"), folder.filePath("start"), c.types);
        if (*c.asked == 0) {
            EXPECT_EQ(question.toStdString(), "") << c.existing;
        } else {
            EXPECT_TRUE(question.contains(c.asked)) << c.existing << ": " << question.toStdString();
        }
        const QString written = *c.written == 0 ? QString() : folder.filePath(c.written);
        EXPECT_EQ(choice.path.toStdString(), written.toStdString()) << c.existing;
    }
}
