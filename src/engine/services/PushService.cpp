/*
 * Turns the push service's status and error values into their names, and holds the shared state
 * behind a task. Copies of a PushTask point to one State, so a service can end its copy while a
 * caller waits on another. A task leaves Running once, through End, which stores the outcome first
 * and then runs the continuations in the order they were added.
 */
#include "engine/services/PushService.h"

namespace engine {

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther:
      break;
  }
  return "UnavailableOther";
}

const char* PushErrorName(PushError error) {
  switch (error) {
    case PushError::InvalidTopicName:
      return "InvalidTopicName";
    case PushError::NoConfigurationServer:
      return "NoConfigurationServer";
    case PushError::Unknown:
      break;
  }
  return "Unknown";
}

struct PushTask::State {
  Status status = Status::Running;
  std::vector<Error> errors;
  std::vector<std::function<void(const PushTask&)>> continuations;
};

PushTask::PushTask() : state_(std::make_shared<State>()) {}

PushTask::Status PushTask::GetStatus() const { return state_->status; }

const std::vector<PushTask::Error>& PushTask::Errors() const { return state_->errors; }

void PushTask::ContinueWith(std::function<void(const PushTask&)> continuation) const {
  if (IsCompleted())
    continuation(*this);
  else
    state_->continuations.push_back(std::move(continuation));
}

void PushTask::End(Status status, std::vector<Error> errors) const {
  // The first ending wins: a later Complete, Fault or Cancel changes nothing and runs no
  // continuation twice.
  if (IsCompleted()) return;
  state_->status = status;
  state_->errors = std::move(errors);
  // Moved out before the calls, since a continuation may call ContinueWith on this same task. The
  // status is already set, so that one runs directly instead of growing the vector being walked.
  const auto continuations = std::move(state_->continuations);
  state_->continuations.clear();
  for (const auto& continuation : continuations) continuation(*this);
}

}  // namespace engine
