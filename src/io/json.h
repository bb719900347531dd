// JSON forms of the channel's requests and answers, for front-ends that talk
// over the wire (a browser). Every request kind and every dialog snapshot has
// one; the answers a front-end sends back are read with the from* calls,
// which answer nothing for malformed input.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "io/dialog_view.h"
#include "io/prompt.h"
#include "io/requests.h"

namespace io {

nlohmann::json toJson(const PromptRequest& request);
nlohmann::json toJson(const PromptReply& reply);
nlohmann::json toJson(const MessageBoxRequest& request);
nlohmann::json toJson(const FileRequest& request);
nlohmann::json toJson(const ColourRequest& request);
nlohmann::json toJson(const ProgressView& view);
nlohmann::json toJson(const TempVectors& vectors);
nlohmann::json toJson(const DialogView& view);
nlohmann::json toJson(const DialogEvent& event);

std::optional<PromptReply> replyFromJson(const nlohmann::json& j);
std::optional<DialogEvent> eventFromJson(const nlohmann::json& j);

}  // namespace io
