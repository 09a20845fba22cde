#pragma once

#include <QEvent>
#include <QObject>
#include <initializer_list>

// Counts the events of one type that reach the watched objects.
struct EventCount : QObject
{
    EventCount(QEvent::Type type, std::initializer_list<QObject*> watched) : type(type)
    {
        for (QObject* object : watched) {
            object->installEventFilter(this);
        }
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == type ? 1 : 0;
        return false;
    }
    QEvent::Type type;
    int count = 0;
};
