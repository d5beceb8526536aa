// The engine core: managers, the game loop, the log, the configuration, events and their kinds.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <orvik/core/Clock.h>
#include <orvik/core/Config.h>
#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>
#include <orvik/core/EventNetwork.h>
#include <orvik/core/EventOut.h>
#include <orvik/core/EventPath.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/EventView.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/core/Manager.h>
#include <orvik/core/RunFolder.h>
#include <orvik/world/Object.h>

#include "Bind.h"
#include "Bindings.h"
#include "Errors.h"
#include "Events.h"
#include "Guard.h"
#include "Handles.h"

namespace py = pybind11;

namespace ovpy {

namespace {

#define OVPY_KEYS(KEY)                                                                                         \
  KEY(UNDEFINED_KEY) KEY(SPACE) KEY(ENTER) KEY(ESCAPE) KEY(TAB) KEY(LEFT) KEY(RIGHT) KEY(UP) KEY(DOWN)         \
  KEY(PAUSE) KEY(SUBTRACT) KEY(ADD) KEY(TILDE) KEY(PERIOD) KEY(COMMA) KEY(SLASH) KEY(EQUAL) KEY(BACKSLASH)     \
  KEY(MULTIPLY) KEY(QUOTE) KEY(SEMICOLON) KEY(LEFT_CONTROL) KEY(RIGHT_CONTROL) KEY(LEFT_SHIFT)                 \
  KEY(RIGHT_SHIFT) KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11)  \
  KEY(F12) KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M) KEY(N)    \
  KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z) KEY(NUM_1) KEY(NUM_2)    \
  KEY(NUM_3) KEY(NUM_4) KEY(NUM_5) KEY(NUM_6) KEY(NUM_7) KEY(NUM_8) KEY(NUM_9) KEY(NUM_0) KEY(BACKSPACE)

void bindEnums(py::module_& m) {
  py::enum_<ov::KeyboardKey> keys(m, "KeyboardKey");
#define OVPY_KEY(name) keys.value(#name, ov::KeyboardKey::name);
  OVPY_KEYS(OVPY_KEY)
#undef OVPY_KEY
  py::enum_<ov::KeyboardAction>(m, "KeyboardAction")
      .value("UNDEFINED_KEYBOARD_ACTION", ov::KeyboardAction::UNDEFINED_KEYBOARD_ACTION)
      .value("KEY_PRESSED", ov::KeyboardAction::KEY_PRESSED)
      .value("KEY_RELEASED", ov::KeyboardAction::KEY_RELEASED)
      .value("KEY_DOWN", ov::KeyboardAction::KEY_DOWN);
  py::enum_<ov::MouseAction>(m, "MouseAction")
      .value("UNDEFINED_MOUSE_ACTION", ov::MouseAction::UNDEFINED_MOUSE_ACTION)
      .value("CLICKED", ov::MouseAction::CLICKED)
      .value("PRESSED", ov::MouseAction::PRESSED)
      .value("MOVED", ov::MouseAction::MOVED);
  py::enum_<ov::MouseButton>(m, "MouseButton")
      .value("UNDEFINED_MOUSE_BUTTON", ov::MouseButton::UNDEFINED_MOUSE_BUTTON)
      .value("LEFT", ov::MouseButton::LEFT)
      .value("RIGHT", ov::MouseButton::RIGHT)
      .value("MIDDLE", ov::MouseButton::MIDDLE);
  py::enum_<ov::NetworkEventLabel>(m, "NetworkEventLabel")
      .value("UNDEFINED_NETWORK_LABEL", ov::NetworkEventLabel::UNDEFINED_NETWORK_LABEL)
      .value("ACCEPT", ov::NetworkEventLabel::ACCEPT)
      .value("CONNECT", ov::NetworkEventLabel::CONNECT)
      .value("CLOSE", ov::NetworkEventLabel::CLOSE)
      .value("DATA", ov::NetworkEventLabel::DATA);
  py::enum_<ov::SearchResult>(m, "SearchResult")
      .value("NO_PATH", ov::NO_PATH)
      .value("SEARCHING", ov::SEARCHING)
      .value("PATH_FOUND", ov::PATH_FOUND)
      .export_values();
  py::enum_<ov::LogLevel>(m, "LogLevel")
      .value("MILESTONE", ov::LogLevel::MILESTONE)
      .value("SETTING", ov::LogLevel::SETTING)
      .value("DETAIL", ov::LogLevel::DETAIL)
      .value("DEBUG", ov::LogLevel::DEBUG)
      .value("TRACE", ov::LogLevel::TRACE)
      .value("ATTRIBUTE", ov::LogLevel::ATTRIBUTE)
      .value("PARSE", ov::LogLevel::PARSE)
      .value("PARSE_ITEM", ov::LogLevel::PARSE_ITEM)
      .value("PIXEL", ov::LogLevel::PIXEL);
}

void bindEventTypes(py::module_& m) {
  m.attr("UNDEFINED_EVENT") = ov::UNDEFINED_EVENT;
  m.attr("STEP_EVENT") = ov::STEP_EVENT;
  m.attr("KEYBOARD_EVENT") = ov::KEYBOARD_EVENT;
  m.attr("MOUSE_EVENT") = ov::MOUSE_EVENT;
  m.attr("COLLISION_EVENT") = ov::COLLISION_EVENT;
  m.attr("OUT_EVENT") = ov::OUT_EVENT;
  m.attr("VIEW_EVENT") = ov::VIEW_EVENT;
  m.attr("NETWORK_EVENT") = ov::NETWORK_EVENT;
  m.attr("CUSTOM_NETWORK_EVENT") = ov::CUSTOM_NETWORK_EVENT;
  m.attr("KEYBOARD_NETWORK_EVENT") = ov::KEYBOARD_NETWORK_EVENT;
  m.attr("MOUSE_NETWORK_EVENT") = ov::MOUSE_NETWORK_EVENT;
  m.attr("PATH_EVENT") = ov::PATH_EVENT;
  m.attr("MAX_EVENTS") = ov::MAX_EVENTS;
}

void bindEvents(py::module_& m) {
  py::class_<ov::Event> event(m, "Event");
  event.def(py::init<>())
      .def("get_type", &ov::Event::getType)
      .def("set_type", &ov::Event::setType)
      .def("__repr__", [](const ov::Event& e) { return "<" + py::type::of(py::cast(&e)).attr("__name__").cast<std::string>() + " '" + e.getType() + "'>"; });
  Events::setEventClass(event);
  py::class_<ov::EventStep, ov::Event>(m, "EventStep")
      .def(py::init<int>(), py::arg("step_count") = 0)
      .def("get_step_count", &ov::EventStep::getStepCount)
      .def("set_step_count", &ov::EventStep::setStepCount);
  py::class_<ov::EventKeyboard, ov::Event>(m, "EventKeyboard")
      .def(py::init<>())
      .def("get_key", &ov::EventKeyboard::getKey)
      .def("set_key", &ov::EventKeyboard::setKey)
      .def("get_keyboard_action", &ov::EventKeyboard::getKeyboardAction)
      .def("set_keyboard_action", &ov::EventKeyboard::setKeyboardAction);
  py::class_<ov::EventMouse, ov::Event>(m, "EventMouse")
      .def(py::init<>())
      .def("get_mouse_action", &ov::EventMouse::getMouseAction)
      .def("set_mouse_action", &ov::EventMouse::setMouseAction)
      .def("get_mouse_button", &ov::EventMouse::getMouseButton)
      .def("set_mouse_button", &ov::EventMouse::setMouseButton)
      .def("get_mouse_position", &ov::EventMouse::getMousePosition)
      .def("set_mouse_position", &ov::EventMouse::setMousePosition);
  py::class_<CollisionEvent, ov::Event>(m, "EventCollision")
      .def(py::init<py::object, py::object, ov::Vector>(), py::arg("first"), py::arg("second"), py::arg("position"))
      .def("get_object1", &CollisionEvent::getFirst)
      .def("get_object2", &CollisionEvent::getSecond)
      .def("get_position", &CollisionEvent::getPosition);
  py::class_<ov::EventOut, ov::Event>(m, "EventOut").def(py::init<>());
  py::class_<ov::EventView, ov::Event>(m, "EventView")
      .def(py::init<>())
      .def(py::init<std::string, int, bool>(), py::arg("tag"), py::arg("value"), py::arg("delta"))
      .def("get_tag", &ov::EventView::getTag)
      .def("set_tag", &ov::EventView::setTag)
      .def("get_value", &ov::EventView::getValue)
      .def("set_value", &ov::EventView::setValue)
      .def("get_delta", &ov::EventView::getDelta)
      .def("set_delta", &ov::EventView::setDelta);
  py::class_<ov::EventNetwork, ov::Event>(m, "EventNetwork")
      .def(py::init<ov::NetworkEventLabel>(), py::arg("label") = ov::NetworkEventLabel::UNDEFINED_NETWORK_LABEL)
      .def("get_label", &ov::EventNetwork::getLabel)
      .def("set_label", &ov::EventNetwork::setLabel)
      .def("get_socket_index", &ov::EventNetwork::getSocketIndex)
      .def("set_socket_index", &ov::EventNetwork::setSocketIndex)
      .def("get_bytes", &ov::EventNetwork::getBytes)
      .def("set_bytes", &ov::EventNetwork::setBytes);
  py::class_<ov::EventPath, ov::Event>(m, "EventPath")
      .def(py::init<>())
      .def("get_result", &ov::EventPath::getResult)
      .def("set_result", &ov::EventPath::setResult)
      .def("get_path", &ov::EventPath::getPath)
      .def("set_path", &ov::EventPath::setPath);
}

/// An event handed in from Python, which must be a real one.
const ov::Event* eventArgument(const ov::Event* p_e, const char* what) {
  if (!p_e)
    throw py::type_error(std::string(what) + ": the event must not be None");
  return p_e;
}

/// Writes a line of Python's text, which must be whole as a C string.
template <typename... Level>
int writeLog(ov::LogManager* self, const std::string& text, Level... level) {
  if (text.find('\0') != std::string::npos)
    throw py::value_error("LogManager.write_log: the text holds a NUL character, which a log line cannot");
  return guarded(self, "LogManager.write_log", [&](ov::LogManager* p) { return p->writeLog(level..., "%s", text.c_str()); });
}

void bindManagers(py::module_& m) {
  py::class_<ov::Manager, std::unique_ptr<ov::Manager, py::nodelete>> manager(m, "Manager");
  Bind<decltype(manager)>(manager, "Manager")
      .method("get_type", &ov::Manager::getType)
      .method("is_started", &ov::Manager::isStarted)
      .method("is_valid", &ov::Manager::isValid);
  manager.def("register_interest", [](ov::Manager* self, ov::Object* p_o, std::string type) {
    Handles::live(p_o, "Manager.register_interest");
    return guarded(self, "Manager.register_interest", [&](ov::Manager* p) {
      check(p->registerInterest(p_o, type), "Manager.register_interest('" + type + "')");
    });
  });
  manager.def("unregister_interest", [](ov::Manager* self, ov::Object* p_o, std::string type) {
    Handles::live(p_o, "Manager.unregister_interest");
    return guarded(self, "Manager.unregister_interest", [&](ov::Manager* p) {
      check(p->unregisterInterest(p_o, type), "Manager.unregister_interest('" + type + "')");
    });
  });
  manager.def("on_event", [](ov::Manager* self, const ov::Event* p_e) {
    return guarded(self, "Manager.on_event",
                   [&](ov::Manager* p) { return p->onEvent(eventArgument(p_e, "Manager.on_event")); });
  });

  auto game = managerClass<ov::GameManager>(m, "GameManager", manager);
  game.def("start_up", [](ov::GameManager* self) {
    Guard::checkThread("GameManager.start_up");
    Guard::refuseInHandler("GameManager.start_up");
    Guard::claimThread();
    check(self->startUp(), "GameManager.start_up");
  });
  game.def("shut_down", [](ov::GameManager*) {
    Guard::checkThread("GameManager.shut_down");
    Guard::refuseInHandler("GameManager.shut_down");
    shutDownEngine();
    Guard::raisePending();
  });
  game.def("run", [](ov::GameManager* self) {
    Guard::requireStarted("GameManager.run");
    Guard::refuseInHandler("GameManager.run");
    self->run();
    Guard::raisePending();
  });
  Bind<decltype(game)>(game, "GameManager")
      .method("set_game_over", &ov::GameManager::setGameOver, py::arg("game_over") = true)
      .method("get_game_over", &ov::GameManager::getGameOver)
      .method("get_frame_time", &ov::GameManager::getFrameTime)
      .method("get_step_count", &ov::GameManager::getStepCount)
      .method("get_run_count", &ov::GameManager::getRunCount);

  auto log = managerClass<ov::LogManager>(m, "LogManager", manager);
  log.def(
         "write_log", [](ov::LogManager* self, const std::string& text) { return writeLog(self, text); },
         py::arg("text"))
      .def(
          "write_log",
          [](ov::LogManager* self, int level, const std::string& text) {
            return writeLog(self, text, level);
          },
          py::arg("level"), py::arg("text"))
      .def(
          "write_log",
          [](ov::LogManager* self, ov::LogLevel level, const std::string& text) {
            return writeLog(self, text, level);
          },
          py::arg("level"), py::arg("text"));
  Bind<decltype(log)>(log, "LogManager")
      .method("set_flush", &ov::LogManager::setFlush, py::arg("do_flush") = true)
      .method("set_log_level", &ov::LogManager::setLogLevel);
}

void bindConfig(py::module_& m) {
  py::class_<ov::Config, std::unique_ptr<ov::Config, py::nodelete>> config(m, "Config");
  config.def_static("get_instance", &ov::Config::getInstance, py::return_value_policy::reference);
  Bind<decltype(config)>(config, "Config")
      .method("load_config", &ov::Config::loadConfig)
      .method("read_config", &ov::Config::readConfig)
      .method("print_config", &ov::Config::printConfig)
      .method("get_config_text", &ov::Config::getConfigText)
      .method("get_frame_time", &ov::Config::getFrameTime)
      .method("get_font_scale", &ov::Config::getFontScale)
      .method("get_window_horizontal_pixels", &ov::Config::getWindowHorizontalPixels)
      .method("get_window_vertical_pixels", &ov::Config::getWindowVerticalPixels)
      .method("get_window_horizontal_chars", &ov::Config::getWindowHorizontalChars)
      .method("get_window_vertical_chars", &ov::Config::getWindowVerticalChars)
      .method("get_window_background_color", &ov::Config::getWindowBackgroundColor)
      .method("get_window_style", &ov::Config::getWindowStyle)
      .method("get_whole_scaling", &ov::Config::getWholeScaling)
      .method("get_window_title", &ov::Config::getWindowTitle)
      .method("get_show_mouse", &ov::Config::getShowMouse)
      .method("get_headless", &ov::Config::getHeadless)
      .method("get_font_file", &ov::Config::getFontFile)
      .method("get_log_file", &ov::Config::getLogFile)
      .method("get_random_seed", &ov::Config::getRandomSeed)
      .method("get_networking", &ov::Config::getNetworking)
      .method("get_reload_sprites", &ov::Config::getReloadSprites);

  py::class_<ov::Clock>(m, "Clock")
      .def(py::init<>())
      .def("delta", &ov::Clock::delta)
      .def("split", &ov::Clock::split);

  py::class_<ov::RunFolder>(m, "RunFolder")
      .def_static("enter", &ov::RunFolder::enter, py::arg("name"), py::arg("marker") = "ov-config.txt")
      .def("report", &ov::RunFolder::report)
      .def("get_folder", &ov::RunFolder::getFolder)
      .def("has_moved", &ov::RunFolder::hasMoved);
}

}  // namespace

void bindCore(py::module_& m) {
  bindEnums(m);
  bindEventTypes(m);
  bindEvents(m);
  bindManagers(m);
  bindConfig(m);
}

}  // namespace ovpy
