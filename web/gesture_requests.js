// Emscripten 3.1.6 lets a full-screen request through only inside its own input handlers, and holds
// any other until the next key or touch. The game answers a key or a tap in the frame after it, so
// F11 or the settings' toggle would wait for one more. Browsers allow such a request for a few
// seconds after a gesture (the page's transient activation): that is the test where they tell it.
(function () {
  var inHandler = JSEvents.canPerformEventHandlerRequests;
  JSEvents.canPerformEventHandlerRequests = function () {
    return (navigator.userActivation && navigator.userActivation.isActive) || inHandler();
  };
})();
