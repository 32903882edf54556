// The OpenGL function table. All drawing code calls OpenGL 1.x (and, where the version allows,
// framebuffer objects) and GLU through gl::t(), never
// the library directly, so that a test (or a tool without a display) can put a recorder behind
// it (platform/glrecorder.h).
//
// Usage: `gl::t().Begin(GL_QUADS); gl::t().Vertex3f(0, 0, 0); ... gl::t().End();`
// The names are the OpenGL names without their "gl" prefix; the GLU routines keep a "glu"
// prefix (`gl::t().gluPerspective(...)`). The GL enum constants and types come from <GL/gl.h>,
// which this header includes for them. A routine a later piece needs is added here once, in the
// real table (gl.cpp) and in the recorder.
#pragma once
#include <GL/gl.h>

namespace gl {

struct Table {
    // Primitives and vertex attributes.
    void (*Begin)(GLenum mode);
    void (*End)();
    void (*Vertex2f)(GLfloat x, GLfloat y);
    void (*Vertex3f)(GLfloat x, GLfloat y, GLfloat z);
    void (*Vertex3fv)(const GLfloat* v);
    void (*TexCoord2f)(GLfloat s, GLfloat t);
    void (*Normal3f)(GLfloat x, GLfloat y, GLfloat z);
    void (*Color3f)(GLfloat r, GLfloat g, GLfloat b);
    void (*Color4f)(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
    void (*Color4fv)(const GLfloat* v);
    void (*Color4ub)(GLubyte r, GLubyte g, GLubyte b, GLubyte a);

    // State.
    void (*Enable)(GLenum cap);
    void (*Disable)(GLenum cap);
    GLboolean (*IsEnabled)(GLenum cap);
    void (*BlendFunc)(GLenum sfactor, GLenum dfactor);
    void (*DepthFunc)(GLenum func);
    void (*DepthMask)(GLboolean flag);
    void (*AlphaFunc)(GLenum func, GLclampf ref);
    void (*ColorMask)(GLboolean r, GLboolean g, GLboolean b, GLboolean a);
    void (*CullFace)(GLenum mode);
    void (*FrontFace)(GLenum mode);
    void (*ShadeModel)(GLenum mode);
    void (*PolygonMode)(GLenum face, GLenum mode);
    void (*PolygonOffset)(GLfloat factor, GLfloat units);
    void (*LineWidth)(GLfloat width);
    void (*Hint)(GLenum target, GLenum mode);
    void (*PixelStorei)(GLenum pname, GLint param);
    void (*PushAttrib)(GLbitfield mask);
    void (*PopAttrib)();
    void (*StencilFunc)(GLenum func, GLint ref, GLuint mask);
    void (*StencilOp)(GLenum fail, GLenum zfail, GLenum zpass);
    void (*StencilMask)(GLuint mask);
    void (*Scissor)(GLint x, GLint y, GLsizei width, GLsizei height);

    // Buffers.
    void (*ClearColor)(GLclampf r, GLclampf g, GLclampf b, GLclampf a);
    void (*ClearDepth)(GLclampd depth);
    void (*ClearStencil)(GLint s);
    void (*Clear)(GLbitfield mask);
    void (*ReadBuffer)(GLenum mode);
    void (*DrawBuffer)(GLenum mode);
    void (*ReadPixels)(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels);
    void (*Flush)();
    void (*Finish)();

    // Matrices and the viewport.
    void (*MatrixMode)(GLenum mode);
    void (*LoadIdentity)();
    void (*LoadMatrixf)(const GLfloat* m);
    void (*MultMatrixf)(const GLfloat* m);
    void (*PushMatrix)();
    void (*PopMatrix)();
    void (*Translatef)(GLfloat x, GLfloat y, GLfloat z);
    void (*Rotatef)(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
    void (*Scalef)(GLfloat x, GLfloat y, GLfloat z);
    void (*Ortho)(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f);
    void (*Frustum)(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f);
    void (*Viewport)(GLint x, GLint y, GLsizei width, GLsizei height);

    // Queries.
    void (*GetIntegerv)(GLenum pname, GLint* params);
    void (*GetFloatv)(GLenum pname, GLfloat* params);
    void (*GetDoublev)(GLenum pname, GLdouble* params);
    const GLubyte* (*GetString)(GLenum name);
    GLenum (*GetError)();

    // Textures.
    void (*GenTextures)(GLsizei n, GLuint* textures);
    void (*DeleteTextures)(GLsizei n, const GLuint* textures);
    void (*BindTexture)(GLenum target, GLuint texture);
    void (*TexParameteri)(GLenum target, GLenum pname, GLint param);
    void (*TexEnvi)(GLenum target, GLenum pname, GLint param);
    void (*TexImage2D)(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                       GLint border, GLenum format, GLenum type, const GLvoid* pixels);
    void (*CopyTexImage2D)(GLenum target, GLint level, GLenum internalFormat, GLint x, GLint y, GLsizei width,
                           GLsizei height, GLint border);
    void (*CopyTexSubImage2D)(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                              GLsizei width, GLsizei height);
    void (*TexGeni)(GLenum coord, GLenum pname, GLint param);
    void (*GetTexLevelParameteriv)(GLenum target, GLint level, GLenum pname, GLint* params);

    // Lights, material, fog.
    void (*Lightfv)(GLenum light, GLenum pname, const GLfloat* params);
    void (*Lightf)(GLenum light, GLenum pname, GLfloat param);
    void (*LightModelfv)(GLenum pname, const GLfloat* params);
    void (*LightModeli)(GLenum pname, GLint param);
    void (*Materialfv)(GLenum face, GLenum pname, const GLfloat* params);
    void (*Materialf)(GLenum face, GLenum pname, GLfloat param);
    void (*ColorMaterial)(GLenum face, GLenum mode);
    void (*Fogi)(GLenum pname, GLint param);
    void (*Fogf)(GLenum pname, GLfloat param);
    void (*Fogfv)(GLenum pname, const GLfloat* params);

    // Display lists.
    GLuint (*GenLists)(GLsizei range);
    void (*NewList)(GLuint list, GLenum mode);
    void (*EndList)();
    void (*CallList)(GLuint list);
    void (*DeleteLists)(GLuint list, GLsizei range);

    // Selection (picking).
    void (*SelectBuffer)(GLsizei size, GLuint* buffer);
    GLint (*RenderMode)(GLenum mode);
    void (*InitNames)();
    void (*PushName)(GLuint name);
    void (*PopName)();
    void (*LoadName)(GLuint name);

    // GLU.
    void (*gluPerspective)(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);
    void (*gluLookAt)(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
                      GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ);
    void (*gluOrtho2D)(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top);
    void (*gluPickMatrix)(GLdouble x, GLdouble y, GLdouble delX, GLdouble delY, GLint* viewport);
    GLint (*gluBuild2DMipmaps)(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                               GLenum type, const void* data);
    GLint (*gluProject)(GLdouble objX, GLdouble objY, GLdouble objZ, const GLdouble* model, const GLdouble* proj,
                        const GLint* view, GLdouble* winX, GLdouble* winY, GLdouble* winZ);
    GLint (*gluUnProject)(GLdouble winX, GLdouble winY, GLdouble winZ, const GLdouble* model, const GLdouble* proj,
                          const GLint* view, GLdouble* objX, GLdouble* objY, GLdouble* objZ);

    // Framebuffer objects (OpenGL 3.0): a caller checks the version first; the recorder answers
    // every framebuffer incomplete.
    void (*GenFramebuffers)(GLsizei n, GLuint* ids);
    void (*DeleteFramebuffers)(GLsizei n, const GLuint* ids);
    void (*BindFramebuffer)(GLenum target, GLuint framebuffer);
    void (*FramebufferTexture2D)(GLenum target, GLenum attachment, GLenum texTarget, GLuint texture, GLint level);
    GLenum (*CheckFramebufferStatus)(GLenum target);
    void (*BlitFramebuffer)(GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0,
                            GLint dstX1, GLint dstY1, GLbitfield mask, GLenum filter);
};

// The table in force: the real library until something else is put in place.
const Table& t();
// The table that calls the real OpenGL and GLU libraries.
const Table& real();
// Puts another table in place (nullptr: back to the real one). Returns the previous one.
const Table* setTable(const Table* table);

}  // namespace gl
