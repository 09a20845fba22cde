#include "save_path_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace zelbora {

SavePathChoice AskSavePath(QWidget* parent, const QString& title, const QString& start,
                           const std::vector<SaveFileType>& types)
{
    QFileDialog dialog(parent, title, start);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const SaveFileType& type : types) {
        filters.append(type.filter);
    }
    dialog.setNameFilters(filters);
    SavePathChoice choice{{}, types.front()};
    dialog.setDefaultSuffix(choice.type.suffix);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        if (const qsizetype picked = filters.indexOf(filter); picked >= 0) {
            choice.type = types[std::size_t(picked)];
            dialog.setDefaultSuffix(choice.type.suffix);
        }
    });
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        choice.path = dialog.selectedFiles().constFirst();
    }
    return choice;
}

std::vector<SaveFileType> PictureTypes()
{
    return {{QStringLiteral("PNG image (*.png)"), QStringLiteral("png")},
            {QStringLiteral("SVG drawing (*.svg)"), QStringLiteral("svg")}};
}

QString PicturePath(const SavePathChoice& choice)
{
    const QString suffix = QFileInfo(choice.path).suffix().toLower();
    if (choice.path.isEmpty() || suffix == QLatin1String("png") || suffix == QLatin1String("svg")) {
        return choice.path;
    }
    return choice.path + '.' + choice.type.suffix;
}

} // namespace zelbora
