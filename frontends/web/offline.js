// The page offline: the service worker that keeps its files (serviceWorker.js), the note that a
// new build is ready, and, for a page opened as a file, the note that it needs a web server.
'use strict';

(() => {
  if (location.protocol === 'file:') {
    document.getElementById('serve-note').hidden = false;
    document.documentElement.dataset.served = 'file';
    return;
  }
  if (!('serviceWorker' in navigator)) return;
  const note = document.getElementById('update');
  // A waiting worker holds a new build: the person chooses when it replaces the one running.
  const offer = (worker) => {
    if (!navigator.serviceWorker.controller) return;
    note.hidden = false;
    document.getElementById('update-reload').onclick = () => worker.postMessage('take over');
  };
  let reloading = false;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (note.hidden || reloading) return;
    reloading = true;
    location.reload();
  });
  navigator.serviceWorker.register('serviceWorker.js', { updateViaCache: 'none' }).then((registration) => {
    if (registration.waiting) offer(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') offer(worker);
      });
    });
  }, (error) => console.warn('The page cannot be kept for offline use: ' + error));
})();
