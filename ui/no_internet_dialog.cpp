/*
 * Polls the network each frame, timing the outage, and switches the notice only when its state
 * must change.
 */
#include "ui/no_internet_dialog.h"

#include "engine/engine.h"
#include "sdk/device_services.h"

void NoInternetDialog::OnCreate() { engine().DontDestroyOnLoad(gameObject()); }

void NoInternetDialog::Update() {
  if (sdk::DeviceServices::Instance().IsNetworkReachable())
    Timer = 0.0f;
  else
    Timer += engine().time().deltaTime;
  if (CanvasRef) {
    const bool show = Timer >= ShowAfterSeconds;
    if (CanvasRef->ActiveSelf() != show) CanvasRef->SetActive(show);
  }
}
