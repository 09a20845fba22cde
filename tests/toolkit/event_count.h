#pragma once

#include <QEvent>
#include <QObject>
#include <initializer_list>

// Counts the events of one type that reach the watched objects.
class EventCount : public QObject
{
public:
    EventCount(QEvent::Type type, std::initializer_list<QObject*> watched) : type_(type)
    {
        for (QObject* object : watched) {
            object->installEventFilter(this);
        }
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == type_ ? 1 : 0;
        return false;
    }

private:
    QEvent::Type type_;
};
