#pragma once
// Colour conversion, system colours, shading and shaped bevel regions (mdlSHPCLR).
