// Installs the scene kernel into the renderer's environments (renderer/qb_kernel_link.h).
#pragma once

void RykInstallRendererLink();
void RykRemoveRendererLink();
