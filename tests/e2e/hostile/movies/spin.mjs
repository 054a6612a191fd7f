WorkerScript.onMessage = function () {
    for (;;) {
    }
};
