// The stream-player library's set-up: initialisation state and the read retry count of
// stream files.
#pragma once

void AQST_Init();
void AQST_Finish();
// Read retries of stream files; -1 retries without limit.
void AQST_SetNumRetry(int count);
int AQST_GetNumRetry();
int AQST_IsInitialized();
