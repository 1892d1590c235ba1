#pragma once
// Whether the current GL context draws on the CPU (Mesa's llvmpipe and softpipe, SwiftShader), where every
// sample and texel is work for the processor: such contexts draw with cheaper settings.
namespace platform {

bool SoftwareGl();

}  // namespace platform
