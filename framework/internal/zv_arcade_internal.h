// Shared between the arcade server's files.
#pragma once

#include "framework/zv_arcade.h"

extern ARCADE_CONTEXT g_zvArcadeContext;

// Nodes served per frame: all of them in test mode, else at most two.
int ZvArcadeServedNodes();
// Node identities and the success ring at start; false when an exchange failed.
bool ZvArcadeIdentifyNode(JVS_NODE* node, uint8_t address);
void PushswServer();
void JvsSend();
void JvsReceive();
void JvsSendPre();
void JvsNodeSend(JVS_NODE* node);
int JvsNodeReceive(JVS_NODE* node);
void JvsNodeReceiveSkip(JVS_NODE* node);
// The node record with this address, or null.
JVS_NODE* ZvArcadeNodeAt(uint8_t address);
