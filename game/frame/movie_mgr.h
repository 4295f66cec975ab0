// The movie manager: two movie slots drawn as YUV quads, with subtitles and a follow-on queue.
#pragma once

void MvxMgr_DeleteShader();
