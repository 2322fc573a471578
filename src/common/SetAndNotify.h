#pragma once

// The setter of an observed property: stores the value, then emits the change signal with it, on every
// set (also when the value does not change).
template <class Object, class T, class Arg>
void setAndNotify(Object* object, T& member, const T& value, void (Object::*changed)(Arg))
{
    member = value;
    emit(object->*changed)(value);
}
