'use strict';
async function playByTouch() { return { ok: false, detail: 'not written yet' }; }
module.exports = { playByTouch };
