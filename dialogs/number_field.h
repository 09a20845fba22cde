#pragma once

#include "text_field.h"

#include <cstdint>

namespace zelbora {

enum class Field : std::uint8_t;

// A dialog's field for a number. A commit that finds no number in the text
// leaves its parameter as it was; CheckNumber then shows the text in red, and
// it turns back to the normal colour as soon as the text reads as a number.
class NumberField : public TextField
{
    Q_OBJECT

public:
    NumberField(const QString& name, QWidget* parent);

    // Commits the text to the program state's field as the field's handler
    // does, then checks it.
    void Commit(Field field);
    // Marks the text red unless it reads as a number in the number locale.
    void CheckNumber();
    bool IsMarked() const { return marked_; }

private:
    void setMarked(bool marked);

    bool marked_ = false;
};

} // namespace zelbora
