/*
 * Turns prompt requests into a queue that one coroutine works off, so that an opening or closing
 * is finished before the next begins. An event adds to the queue, and starts the coroutine only
 * when none is at work.
 */
#include "dialogs/basic/info_prompt_dialog.h"

#include "game_screen/events/ui_events.h"
#include "runtime/scope_exit.h"

namespace Crovask::Gameplay
{
void InfoPromptDialog::OnEnabled()
{
    _whileEnabled +=
        UIEvents::OpenInfoPromptRequestPreLocalised.Subscribe([this](const std::string& text) { Enqueue(text); });
    _whileEnabled += UIEvents::OpenInfoPromptRequestLocalise.Subscribe(
        [this](const std::string& key, const LocaleParams& params) { Enqueue(_localisation->GetText(key, params)); });
    _whileEnabled += UIEvents::CloseInfoPromptRequest.Subscribe([this] { Enqueue(std::nullopt); });
}

void InfoPromptDialog::Enqueue(Request request)
{
    _requests.push_back(std::move(request));
    if (!_processing)
        Run([this] { return ProcessRequests(); });
}

Task<> InfoPromptDialog::ProcessRequests()
{
    _processing = true;
    // Clears the flag on every way out, an exception included; were it left set, later requests
    // would pile up unanswered.
    const ScopeExit idle([this] { _processing = false; });
    while (!_requests.empty())
    {
        const Request request = std::move(_requests.front());
        _requests.pop_front();
        if (request)
        {
            _contentText = *request;
            co_await OpenDialog();
        }
        else if (IsOpen())
        {
            // All but the newest of the waiting requests are out of date by now.
            while (_requests.size() > 1)
                _requests.pop_front();
            // Requests that arrive during this wait queue up behind the one that was kept.
            co_await CloseDialog();
        }
    }
}
}
