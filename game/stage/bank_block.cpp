// Plain-data entries through the data manager.
#include "game/stage/bank_block.h"

#include "game/core/data_container.h"
#include "game/core/data_mgr.h"

const void* GetBankBlock(int bank, int index, uint32_t* size) {
    *size = 0;
    QbContainer* c = DataMgr_GetData(bank, index);
    // The type tag is tested before the static_cast, which checks nothing itself. Each null result
    // leaves the size at the 0 written first.
    if (!c || c->m_type != kDataContainerTag || c->Failed()) return nullptr;
    const CDataContainer* data = static_cast<const CDataContainer*>(c);
    const void* block = data->GetData();
    if (block) *size = data->GetDataSize();
    return block;
}
