// The article factory: one constructor per type code. Codes whose class is not built make
// nothing, like codes outside 0 to 42.
#include "game/bosses/common/cboss00.h"
#include "game/stage/article_mgr.h"
#include "game/stage/branch_chooser.h"
#include "game/stage/cars.h"
#include "game/stage/containers.h"
#include "game/stage/door.h"
#include "game/stage/monitor.h"
#include "game/stage/props.h"
#include "game/stage/scenery.h"
#include "game/stage/set_pieces.h"
#include "game/stage/stage_parts.h"

namespace {

// Gives each class's constructor a plain function address of type ArticleFactoryFunc, since C++
// lets nobody take the address of a constructor.
template <class T> CArticleBase* Make(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot) {
    return new T(parent, param, slot);
}

// The position in the list is the type code, so an entry added or removed in the middle shifts
// every code after it. The table is not const because ArticleFactoryRegister writes into it.
ArticleFactoryFunc kArticleFactory[kArticleTypeCodes] = {
    Make<CPRIMITIVEPUT>,    // 0
    Make<CPUT01>,           // 1
    Make<CZOMBIE00>,        // 2
    Make<CZOMBIE01>,        // 3
    Make<CZOMBIE00_M>,      // 4
    Make<CZOMBIE01_M>,      // 5
    Make<CMOT00>,           // 6
    Make<CMOT00_M>,         // 7
    Make<CDOOR00>,          // 8
    Make<CSTAGEPARTS00>,    // 9
    Make<CSTAGEPARTS01>,    // 10
    Make<CSTAGEPARTS02>,    // 11
    Make<CPLAYER00>,        // 12
    Make<CCPLAYER00>,       // 13
    Make<CCBOSS00>,         // 14
    Make<CMOTDOOR00>,       // 15
    Make<CMMTDOOR00>,       // 16
    Make<CMONITOR00>,       // 17
    Make<CBRANCH00>,        // 18
    Make<CMOTBG0001>,       // 19
    nullptr,                // 20 CITEM00
    Make<CDOOR01>,          // 21
    Make<CTRIGDOOR01>,      // 22
    Make<CTRIGOBJ01>,       // 23
    Make<CCONTAINER_ST2BRANCH>,// 24
    Make<CSHUTTER_ST2_LIFT>,// 25
    Make<CSHUTTER01>,       // 26
    Make<CCRANE01>,         // 27
    Make<CELEVATOR01>,      // 28
    Make<CACRYLDOOR01>,     // 29
    Make<CESCALATOR01>,     // 30
    Make<CTRAIN01>,         // 31
    Make<CTRAIN01DOOR>,     // 32
    Make<CTRAIN02>,         // 33
    Make<CUFRTRIGGER01>,    // 34
    Make<CPOSTER01>,        // 35
    Make<CHANDLE01>,        // 36
    Make<CLEVER01>,         // 37
    Make<CCAR01>,           // 38
    Make<CTRAILER01>,       // 39
    Make<CPLAYERCAR01>,     // 40
    Make<CST1CTR01>,        // 41
    Make<CPAT01>,           // 42
};

}  // namespace

// Overwrites the entry without keeping the former one, so a caller that wants to put it back must
// fetch it with ArticleFactoryGet first.
int ArticleFactoryRegister(int code, ArticleFactoryFunc make) {
    if (code < 0 || code >= kArticleTypeCodes) return 0;
    kArticleFactory[code] = make;
    return 1;
}

ArticleFactoryFunc ArticleFactoryGet(int code) {
    return code < 0 || code >= kArticleTypeCodes ? nullptr : kArticleFactory[code];
}

int ArticleFactoryPartWords(int code) {
    // The record head (opcode and word count) is part of each placement record.
    constexpr int kHeadBytes = 8;
    // The counts follow the structs' sizes less the 8 head bytes: (52 - 8) / 4 = 11 and (64 - 8) /
    // 4 = 14. A field added to either struct changes them here too.
    switch (code) {
    case 4:
    case 5: return int((sizeof(SFigurePlacement) - kHeadBytes) / 4);
    case 7: return int((sizeof(SMotionPlacement) - kHeadBytes) / 4);
    default: return 0;
    }
}

// `param` must not be null: it is read at once, and CArticleMgr::CreateArticle makes that check.
// `slot` is only handed on to the constructor; the caller stores the returned article.
CArticleBase* ArticleFactoryCreate(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot) {
    const int code = param->type;
    // The range is tested before the table is read, so a negative code never becomes an index.
    if (code < 0 || code >= kArticleTypeCodes || !kArticleFactory[code]) return nullptr;
    return kArticleFactory[code](parent, param, slot);
}
