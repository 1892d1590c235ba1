/*
 * Turns button taps into game events or a store page; the handlers keep no state, and what follows
 * a tap is up to the listeners of Replay and NextLevel.
 */
#include "ui/simple_ui_dialogs.h"

#include "core/event_manager.h"
#include "core/message_system_events.h"
#include "sdk/device_services.h"

namespace SimpleUI {

void FailDialog::Replay() { EventManager::Instance().Notify(MessageSystemEvents::Game::Replay); }

void FinishDialog::NextLevel() { EventManager::Instance().Notify(MessageSystemEvents::Game::NextLevel); }

void FinishAllLevelDialog::Replay() { EventManager::Instance().Notify(MessageSystemEvents::Game::Replay); }

void FinishAllLevelDialog::GoAppStore() {
  sdk::DeviceServices::Instance().OpenUrl(AppDetailsLinkPrefix + ApplicationIdentifier);
}

}  // namespace SimpleUI
