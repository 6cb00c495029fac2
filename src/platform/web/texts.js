// The page's texts, by name: the only reader of the texts the build lists
// in the page (texts.json). Every text the page shows comes from here,
// those of index.html's own elements too.
const Texts = JSON.parse(document.getElementById('texts').textContent);

// The text `name`, each {key} in it filled from `vars`.
export function text(name, vars = {}) {
  return Texts[name].replace(/\{(\w+)\}/g,
                             (slot, key) => key in vars ? vars[key] : slot);
}

// The page's own elements get their texts here (the build writes the same
// ones into the page, for the moment before its scripts run): the content
// of each `data-text`, the label (and title, where it has one) of each
// `data-label`.
function labelPage() {
  for (const e of document.querySelectorAll('[data-text]'))
    e.textContent = text(e.dataset.text);
  for (const e of document.querySelectorAll('[data-label]')) {
    e.setAttribute('aria-label', text(e.dataset.label));
    if (e.hasAttribute('title')) e.title = text(e.dataset.label);
  }
}
labelPage();
