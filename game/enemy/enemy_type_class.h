// What the enemy type classes share: the maker the constructor table holds for a class, the
// registrar that enters a family's classes by consecutive type ids, and the declaration of a
// type class that is its family base until its own behaviour is written. Built, a type class
// enters the spawn record's first state, whose Init the base constructors never run. A type
// class's destructor is defined in its family's file, which anchors the class (and the
// registrar) there.
#pragma once

#include "game/enemy/enemy_mgr.h"

// Builds a type class for the constructor table.
template <class T>
CEnemyBase* EnemyFactoryMake(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) {
    return new T(parent, param, slot);
}

// Enters makes[i] for type id first + i; the number entered.
template <int N>
int EnemyFactoryRegisterFrom(int first, const EnemyFactoryFunc (&makes)[N]) {
    int n = 0;
    for (int i = 0; i < N; ++i) n += EnemyFactoryRegister(first + i, makes[i]);
    return n;
}

#define ENEMY_TYPE_CLASS(NAME, BASE)                                                                 \
    class NAME : public BASE {                                                                       \
    public:                                                                                          \
        NAME(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : BASE(parent, param, slot) { \
            Switch_Init();                                                                           \
        }                                                                                            \
        ~NAME() override;                                                                            \
    }
